/*
 * Builds the world the graphics tests run in, with a headless render system added to it, and gives
 * them short ways to place objects, run one frame and find the pixel under a world point.
 */
#include "engine/graphics/render_fixture.h"

#include <cmath>

namespace pomki::test {

std::filesystem::path GraphicsContent() {
    return std::filesystem::path(POMKI_TEST_DATA_DIR) / "graphics";
}

RenderTest::RenderTest() : WorldTest(GraphicsContent()) {
    render_ = world_->AddSystem(RenderSystem::CreateHeadless(*world_));
}

GameObject* RenderTest::Object(const std::string& name, Vector3 position, GameObject* parent) {
    GameObject* o = world_->CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    return o;
}

Camera* RenderTest::MakeCamera(const std::string& name, Color background, float depth) {
    Camera* camera = Object(name, {0, 0, -10})->AddComponent<Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = background;
    camera->depth = depth;
    return camera;
}

Image RenderTest::Frame() {
    Frames(1);
    return render_->ReadFrame();
}

Rgba8 RenderTest::AtWorld(const Image& image, float x, float y) {
    // World y runs up and pixel y down, hence the minus below. Floor, unlike a bare cast, also
    // rounds down for points left of or above the picture. World (1, 0.5) gives pixel (212, 304).
    const int px = static_cast<int>(std::floor(180 + 32 * x));
    const int py = static_cast<int>(std::floor(320 - 32 * y));
    return image.At(px, py);
}

}  // namespace pomki::test
