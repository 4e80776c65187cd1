// What the background picture costs a frame at 360 x 640: copying it back in the target's own
// format (a copy of rows) against the RGBA picture it used to be (a conversion of every pixel),
// and a frame of the picture mended around a small shape that changes under it (a clock's hand)
// against drawing that frame whole.
//
//   ./background_picture                (prints the median of the repetitions)

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/log/log.h"
#include "platform/render/draw_list.h"

namespace pomki {
namespace {

constexpr int kPictureWidth = 360, kPictureHeight = 640;

void CopyPicture(benchmark::State& state, uint32_t format) {
    Log::SetConsole(false);
    auto target = SoftwareTarget::Create(kPictureWidth, kPictureHeight);
    SDL_Renderer* r = target->renderer();
    SDL_Texture* picture =
        SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, kPictureWidth, kPictureHeight);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(r, picture, nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    SDL_DestroyTexture(picture);
}

void BM_PictureCopiedAsRgba(benchmark::State& state) {
    CopyPicture(state, SDL_PIXELFORMAT_RGBA32);
}
void BM_PictureCopiedInTheTargetsFormat(benchmark::State& state) {
    CopyPicture(state, SDL_PIXELFORMAT_RGB888);
}

// A sky, hills and sixty still shapes, a clock whose hand turns a little every frame near the
// back, and a ball moving in front.
void BackgroundScene(DrawList& list, int frame) {
    const Affine camera = Affine::Camera({0, 0}, 10, kPictureWidth, kPictureHeight);
    list.Fill(Box{{0, 0}, {12, 20}},
              Paint::Linear({0, -10}, {40, 60, 120, 255}, {0, 10}, {170, 190, 230, 255}), camera);
    list.Fill(Circle{{3, 6}, 1.2f}, Rgba8{250, 245, 230, 230}, camera, {0, 1});
    list.Fill(RoundedBox{{0, 0.5f}, {0.1f, 1.0f}, 0.04f}, Rgba8{220, 80, 90, 255},
              camera * Affine::TRS({3, 6}, -0.01f * static_cast<float>(frame), {1, 1}), {0, 2});
    for (int i = 0; i < 60; ++i) {
        const float x = -5.0f + static_cast<float>(i % 10), y = -8.0f + static_cast<float>(i / 10);
        list.Fill(
            RoundedBox{{x, y}, {0.8f, 0.6f}, 0.2f},
            Paint::Linear({x, y - 0.3f}, {120, 90, 70, 255}, {x, y + 0.3f}, {170, 140, 110, 255}),
            camera, {0, 3 + i});
    }
    list.Fill(Circle{{-4.0f + 0.02f * static_cast<float>(frame % 400), 2}, 0.6f},
              Rgba8{230, 60, 90, 255}, camera, {1, 0});
}

void BM_FrameWithAChangingShapeInThePicture(benchmark::State& state) {
    Log::SetConsole(false);
    auto target = SoftwareTarget::Create(kPictureWidth, kPictureHeight);
    DrawList list;
    PrefixCache cache;
    int frame = 0;
    for (auto _ : state) {
        target->Clear({200, 225, 240, 255});
        BackgroundScene(list, frame++);
        list.Flush(*target, &cache, 1);
        SDL_RenderFlush(target->renderer());
    }
    state.counters["pictured"] = static_cast<double>(cache.pictured());
}

void BM_FrameDrawnWhole(benchmark::State& state) {
    Log::SetConsole(false);
    auto target = SoftwareTarget::Create(kPictureWidth, kPictureHeight);
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        target->Clear({200, 225, 240, 255});
        BackgroundScene(list, frame++);
        list.Flush(*target);
        SDL_RenderFlush(target->renderer());
    }
}

BENCHMARK(BM_PictureCopiedAsRgba)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_PictureCopiedInTheTargetsFormat)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_FrameWithAChangingShapeInThePicture)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_FrameDrawnWhole)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
