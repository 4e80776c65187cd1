// Render targets: clearing, reading back, screenshots as PNG (a window's canvas:
// tests/engine/graphics/window_target_test.cpp).

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "render_test_support.h"

namespace pomki {
namespace {

// Checks a software target from clearing through drawing to the saved picture. A clear must reach
// the whole image, a PNG must load back equal to ReadPixels, and a path that cannot be written
// must give false and a log entry. DrawScene supplies mixed content for the round trip: a
// gradient, a translucent box and a line.
void DrawScene(DrawList& list) {
    list.Fill(Circle{{30, 20}, 12},
              Paint::Radial({26, 16}, 14, {255, 240, 200, 255}, {230, 90, 40, 255}),
              Affine::Identity());
    list.Fill(RoundedBox{{48, 30}, {20, 14}, 4}, Rgba8{40, 120, 220, 200}, Affine::Identity());
    const Vec2 line[] = {{4, 44}, {30, 36}, {60, 44}};
    list.Polyline(line, LineStyle::Solid(3, {20, 20, 20, 255}), Affine::Identity());
}

TEST(RenderTarget, ClearFillsEveryPixel) {
    // Unequal sides, so a swap of width and height would show.
    auto target = SoftwareTarget::Create(17, 9);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 17);
    EXPECT_EQ(target->height(), 9);
    target->Clear({12, 34, 56, 255});
    EXPECT_EQ(target->ReadPixels(), Image(17, 9, {12, 34, 56, 255}));
}

TEST(RenderTarget, SavedPngReadsBackAsTheSamePixels) {
    test::TempDir dir;
    auto target = SoftwareTarget::Create(64, 48);
    target->Clear({250, 248, 240, 255});
    DrawList list;
    DrawScene(list);
    list.Flush(*target);
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(target->SavePng(file));
    const auto loaded = Image::LoadPng(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, target->ReadPixels());
}

TEST(RenderTarget, UnwritablePathIsReportedNotThrown) {
    auto target = SoftwareTarget::Create(8, 8);
    // Made before the save, so that it is listening when the failure is logged.
    LogCapture log;
    EXPECT_FALSE(target->SavePng("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains("shot.png"));
}

}  // namespace
}  // namespace pomki
