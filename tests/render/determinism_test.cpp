// The same draw calls give the same pixels, whatever came before them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/font_lookup.h"
#include "render_test_support.h"

namespace pomki {
namespace {

// A stage-like frame: every kind of draw the layer offers.
void Stage(DrawList& list, TextRenderer& text, const Texture& texture, int frame) {
    // Shapes, strokes and the image go through this camera, while the label below has its own
    // screen transform.
    const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
    list.Fill(Box{{0, -8}, {11, 2}},
              Paint::Linear({0, -7}, {120, 200, 90, 255}, {0, -9}, {60, 130, 50, 255}), camera);
    list.Fill(Circle{{-2, 2}, 1.5f},
              Paint::Radial({-2.4f, 2.4f}, 1.8f, {255, 240, 200, 255}, {240, 150, 60, 255}), camera,
              {1, 0});
    // The frame number sets the heart's angle and the wave's phase, so different frames draw
    // different geometry.
    list.Fill(Heart{{2, 3}, {2, 2}}, Rgba8{230, 60, 90, 230},
              camera * Affine::Rotate(0.1f * frame));
    list.Fill(Star{{2, -3}, 5, 1.2f, 0.5f}, Rgba8{250, 200, 40, 255}, camera);
    list.Stroke(Circle{{0, 0}, 1}, LineStyle::Solid(0.2f, {30, 150, 150, 255}), camera);
    std::vector<Vec2> wave;
    // 100 points from x = -5 to 4.9, enough to give the polyline many joins.
    for (int i = 0; i < 100; ++i) wave.push_back({-5 + 0.1f * i, std::sin(0.3f * i + frame)});
    LineStyle style = LineStyle::Solid(0.1f, {30, 30, 30, 255});
    // The end width differs from the start width, so the line grows from 0.1 to 0.4 along its
    // length.
    style.endWidth = 0.4f;
    style.cap = LineCap::Round;
    list.Polyline(wave, style, camera, {2, 0});
    list.ImageTiled(texture, Rect{-5, -6, 10, 0.5f}, {1, 0.5f}, camera);
    TextStyle label;
    label.size = 18;
    label.outline = 1;
    label.align = HAlign::Center;
    list.Text(text, "ならくへおちた", label, Rect{0, 260, 180, 40}, Affine::ScreenToPixels(320),
              {3, 0});
}

TEST(Determinism, SameCallsGiveTheSameBytes) {
    const auto font = FindJapaneseFont();
    ASSERT_TRUE(font);
    Image stripes(8, 4);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 4; ++y)
            stripes.Set(x, y, x < 4 ? Rgba8{200, 120, 60, 255} : Rgba8{90, 60, 30, 255});
    }
    // Target, text renderer and texture are new in each call, so two calls differ only in the
    // frames drawn before the one that is compared.
    auto render = [&](int warmupFrames) {
        auto target = SoftwareTarget::Create(180, 320);
        auto text = TextRenderer::Create(target->renderer(), *font);
        const Texture texture = Texture::FromImage(target->renderer(), stripes);
        DrawList list;
        // Other frames first, so caches and scratch buffers are in a different state.
        for (int f = 0; f < warmupFrames; ++f) {
            target->Clear({0, 0, 0, 255});
            // With five warm-up frames this draws frames 7 to 11, none of them the compared frame
            // 3.
            Stage(list, *text, texture, f + 7);
            list.Flush(*target);
            text->EndFrame();
        }
        // The opaque clear wipes what the warm-up frames left, so a difference in the result can
        // only come from retained state.
        target->Clear({235, 240, 250, 255});
        Stage(list, *text, texture, 3);
        list.Flush(*target);
        return target->ReadPixels();
    };
    const Image first = render(0);
    // First a plain repeat, then the same frame after five others.
    EXPECT_EQ(render(0), first);
    EXPECT_EQ(render(5), first);
}

}  // namespace
}  // namespace pomki
