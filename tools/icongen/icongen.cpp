// Draws the game's icon: Pomki itself, by the same renderer the game draws it with, into
// OUT_DIR/NxN/apps/pomki.png for each size N given (the sizes of the desktop's icon theme,
// hicolor). Run at build time, so the icon always looks like the character in the game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/render/render_target.h"

namespace pomki {
namespace {

constexpr int kLargestSize = 1024;
// The body with its feet and sprout spans about y -0.58 .. 0.66 and x -0.62 .. 0.62 in world
// units; the square is framed around that with a little air.
constexpr float kFrameCentreY = 0.04f;
constexpr float kFrameHalfHeight = 0.68f;
constexpr int kCheering = 2;  // the character's blend shape "やったー"

Image Draw(SkinnedMeshRenderer& body, const Camera& camera, SoftwareTarget& target, Rgba8 ground) {
    target.Clear(ground);
    DrawList draw;
    RenderContext ctx{
        draw,    camera,         camera.WorldToPixels(target.width(), target.height()),
        nullptr, target.width(), target.height()};
    body.Draw(ctx);
    draw.Flush(target);
    return target.ReadPixels();
}

// The software target is opaque, so the icon is drawn twice, over black and over white: where
// the two differ the drawing was partly transparent, and by how much they differ says how much.
Image Transparent(const Image& overBlack, const Image& overWhite) {
    Image out(overBlack.width, overBlack.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Rgba8 b = overBlack.At(x, y), w = overWhite.At(x, y);
            const int spread = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3;
            const int alpha = std::clamp(255 - spread, 0, 255);
            if (alpha == 0) continue;
            auto unblend = [alpha](uint8_t c) {
                return static_cast<uint8_t>(std::min(255, c * 255 / alpha));
            };
            out.Set(x, y, {unblend(b.r), unblend(b.g), unblend(b.b), static_cast<uint8_t>(alpha)});
        }
    }
    return out;
}

int Run(const std::filesystem::path& outDir, const std::vector<int>& sizes) {
    World world;
    GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->transform().SetPosition({0, kFrameCentreY, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kFrameHalfHeight;
    SkinnedMeshRenderer* body = world.CreateObject("Pomki")->AddComponent<SkinnedMeshRenderer>();
    // A still, cheerful face: no breath or blink caught half way.
    body->breathe = false;
    body->blink = false;
    body->SetBlendShapeWeight(kCheering, 100);

    for (int size : sizes) {
        auto target = SoftwareTarget::Create(size, size);
        if (!target) return 1;
        const Image icon = Transparent(Draw(*body, *camera, *target, {0, 0, 0, 255}),
                                       Draw(*body, *camera, *target, {255, 255, 255, 255}));
        const std::filesystem::path dir =
            outDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !icon.SavePng(dir / "pomki.png")) {
            std::fprintf(stderr, "pomki_icongen: cannot write %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace pomki

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > pomki::kLargestSize) {
            std::fprintf(stderr, "pomki_icongen: not an icon size: %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) {
        std::fprintf(stderr, "usage: %s OUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    return pomki::Run(argv[1], sizes);
}
