// Software rendering of a stage-like frame at 360 x 640: about forty shapes (some with
// gradients), ten drawn lines of a hundred points, a strap, and the HUD's texts. Budget: 4 ms.
//
//   ./render_frame                      (prints the median of the repetitions)

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_lookup.h"

namespace pomki {
namespace {

// Holds what a frame needs, so that Frame only draws: the constructor builds the target, text
// renderer, strap texture and strokes once. The order of the members matters: target comes first
// because text and strap are made with its renderer, and so it is also destroyed after them.
struct Stage {
    std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(360, 640);
    std::unique_ptr<TextRenderer> text;
    Texture strap;
    std::vector<std::vector<Vec2>> lines;
    DrawList list;

    Stage() {
        // With no font found, text stays null: Frame then leaves out the HUD, and BM_StageFrame
        // reports an error.
        if (auto font = FindJapaneseFont()) text = TextRenderer::Create(target->renderer(), *font);
        Image stripes(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                stripes.Set(x, y, x < 8 ? Rgba8{190, 120, 60, 255} : Rgba8{120, 70, 30, 255});
            }
        }
        strap = Texture::FromImage(target->renderer(), stripes);
        // Strokes as a finger draws them: points a few pixels apart along a curve.
        for (int l = 0; l < 10; ++l) {
            std::vector<Vec2> pts;
            for (int i = 0; i < 100; ++i) {
                // Dividing by 99, not 100, makes t reach exactly 1 at the last point, so x runs
                // from -4.5 to 4.5.
                const float t = static_cast<float>(i) / 99;
                // Each line sits 1.2 above the one before, and adding l to the sine's phase gives
                // each a different curve.
                pts.push_back({-4.5f + 9 * t, -6 + 1.2f * l + 0.8f * std::sin(6 * t + l)});
            }
            lines.push_back(std::move(pts));
        }
    }

    void Frame(int frame) {
        // Two spaces share the frame: camera places the world's shapes, screen the HUD, whose
        // rectangles are given within 360 x 640.
        const Affine camera = Affine::Camera({0, 0}, 10, 360, 640);
        const Affine screen = Affine::ScreenToPixels(640);
        target->Clear({225, 236, 248, 255});
        // Ground, walls and platforms.
        list.Fill(Box{{0, -9}, {11.25f, 2}},
                  Paint::Linear({0, -8}, {120, 190, 90, 255}, {0, -10}, {70, 130, 50, 255}),
                  camera);
        for (int i = 0; i < 6; ++i) {
            list.Fill(RoundedBox{{-4 + 1.6f * i, -4 + 0.9f * i}, {2.4f, 0.4f}, 0.15f},
                      Rgba8{110, 90, 70, 255}, camera * Affine::Rotate(0.05f * i));
        }
        // Rocks, balls and props, some moving.
        for (int i = 0; i < 14; ++i) {
            // The phase i keeps the rocks out of step. Each moves between y = 2 and y = 4, once up
            // and down in about 63 frames (2 pi / 0.1).
            const Vec2 at{-4.5f + 0.7f * i, 3 + std::sin(0.1f * frame + i)};
            list.Fill(Circle{at, 0.3f + 0.05f * (i % 4)}, Rgba8{140, 140, 150, 255}, camera,
                      {1, 0});
        }
        for (int i = 0; i < 6; ++i) {
            // The gradient's centre is 0.2 left of and 0.2 above the ball's own, which puts the
            // highlight off centre.
            list.Fill(Circle{{-4 + 1.6f * i, 7}, 0.6f},
                      Paint::Radial({-4.2f + 1.6f * i, 7.2f}, 0.7f, {255, 250, 230, 255},
                                    {240, 170, 60, 255}),
                      camera, {1, 0});
        }
        for (int i = 0; i < 4; ++i) {
            // Rotate gets an angle but no centre, so the stars are carried around as the frame
            // number grows, not just spun in place.
            list.Fill(Star{{-3.0f + 2 * i, 5}, 5, 0.5f, 0.22f}, Rgba8{250, 205, 40, 255},
                      camera * Affine::Rotate(0.02f * frame), {1, 1});
            list.Fill(Heart{{-3.0f + 2 * i, 8.6f}, {0.6f, 0.6f}}, Rgba8{235, 70, 100, 255}, camera,
                      {3, 0});
        }
        for (int i = 0; i < 3; ++i) {
            list.Fill(Capsule{{-3.0f + 3 * i, 1}, {1.6f, 0.5f}}, Rgba8{160, 110, 220, 255},
                      camera * Affine::Rotate(0.3f * i), {1, 0});
        }
        // The character: a body, eyes and a goal ring.
        list.Fill(Ellipse{{0, -1.5f}, {0.9f, 0.75f}},
                  Paint::Radial({-0.3f, -1.2f}, 1, {255, 255, 255, 255}, {250, 215, 225, 255}),
                  camera, {2, 0});
        list.Fill(Circle{{-0.3f, -1.4f}, 0.1f}, Rgba8{40, 30, 30, 255}, camera, {2, 1});
        list.Fill(Circle{{0.3f, -1.4f}, 0.1f}, Rgba8{40, 30, 30, 255}, camera, {2, 1});
        list.Stroke(Circle{{3.5f, -6.5f}, 0.8f}, LineStyle::Solid(0.15f, {60, 180, 120, 255}),
                    camera);
        // The player's lines.
        for (size_t l = 0; l < lines.size(); ++l) {
            LineStyle style = LineStyle::Solid(0.25f, {40, 40, 40, 255});
            // A different end width makes the line widen along its length, from 0.25 to 0.35.
            style.endWidth = 0.35f;
            style.cap = LineCap::Round;
            list.Polyline(lines[l], style, camera, {2, 0});
        }
        // A conveyor strap.
        list.ImageTiled(strap, Rect{-4, -7.6f, 6, 0.5f}, {0.5f, 0.5f}, camera);
        // HUD.
        if (text) {
            TextStyle timer;
            timer.size = 28;
            timer.color = {40, 40, 60, 255};
            timer.align = HAlign::Right;
            list.Text(*text, "残り 12", timer, Rect{200, 590, 150, 40}, screen, {10, 0});
            // Copied from timer to share its size and colour; hint below does the same but sets
            // its own size.
            TextStyle stage = timer;
            stage.align = HAlign::Left;
            list.Text(*text, "ステージ 7", stage, Rect{10, 590, 180, 40}, screen, {10, 0});
            TextStyle message;
            message.size = 36;
            message.outline = 2;
            message.align = HAlign::Center;
            message.valign = VAlign::Middle;
            list.Text(*text, "ならくへおちた", message, Rect{0, 280, 360, 80}, screen, {10, 1});
            TextStyle hint = timer;
            hint.size = 16;
            hint.align = HAlign::Center;
            list.Text(*text, "線を描いてポムキを守ろう\nタップでリトライ", hint,
                      Rect{0, 20, 360, 50}, screen, {10, 0});
        }
        // The shapes and texts gathered above reach the target here, so the text renderer's frame
        // may end only afterwards.
        list.Flush(*target);
        if (text) text->EndFrame();
    }
};

void BM_StageFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Stage stage;
    // No return is needed: after SkipWithError the loop below runs no iterations.
    if (!stage.text) state.SkipWithError("no Japanese font");
    // Starts at 0 on each call, so every repetition draws the same sequence of moving shapes.
    int frame = 0;
    for (auto _ : state) {
        stage.Frame(frame++);
        // Makes the compiler treat the frame's memory writes as seen, so it can't drop them as
        // unused.
        benchmark::ClobberMemory();
    }
}
// Ten repetitions of at least 0.2 s each; only the aggregates are printed, and the median is the
// one to hold against the budget.
BENCHMARK(BM_StageFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
