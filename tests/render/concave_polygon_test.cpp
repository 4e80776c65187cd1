// Polygons that are not convex, or not tidy: ear clipping must leave notches empty and take
// repeated and collinear points in its stride.

#include <gtest/gtest.h>

#include "render_test_support.h"

namespace pomki {
namespace {

using test::kBlack;
using test::kWhite;

// An L with its notch at the top right: arms 20 px thick, corners on pixel centres.
const Vec2 kL[] = {{10.5f, 10.5f}, {30.5f, 10.5f}, {30.5f, 50.5f},
                   {70.5f, 50.5f}, {70.5f, 70.5f}, {10.5f, 70.5f}};

Image DrawPolygon(std::span<const Vec2> points) {
    return test::Render(80, 80, kBlack, [&](DrawList& list) {
        list.Fill(Polygon{points}, kWhite, Affine::Identity());
    });
}

TEST(ConcavePolygon, LeavesTheNotchEmptyAndFillsBothArms) {
    const Image image = DrawPolygon(kL);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool inVertical = x >= 11 && x < 30 && y >= 11 && y < 70;
            const bool inHorizontal = x >= 11 && x < 70 && y >= 51 && y < 70;
            const bool notch = x >= 32 && y <= 48;
            if (inVertical || inHorizontal) {
                ASSERT_EQ(image.At(x, y), kWhite) << x << "," << y;
            } else if (notch) {
                ASSERT_EQ(image.At(x, y), kBlack) << "notch filled at " << x << "," << y;
            }
        }
    }
}

TEST(ConcavePolygon, RepeatedAndCollinearPointsChangeNothing) {
    // The same L with every corner doubled and extra points along its edges.
    const Vec2 messy[] = {{10.5f, 10.5f}, {10.5f, 10.5f}, {20.5f, 10.5f}, {30.5f, 10.5f},
                          {30.5f, 30.5f}, {30.5f, 50.5f}, {30.5f, 50.5f}, {50.5f, 50.5f},
                          {70.5f, 50.5f}, {70.5f, 70.5f}, {70.5f, 70.5f}, {40.5f, 70.5f},
                          {10.5f, 70.5f}, {10.5f, 40.5f}, {10.5f, 10.5f}};
    EXPECT_EQ(DrawPolygon(messy), DrawPolygon(kL));
}

TEST(ConcavePolygon, ClockwiseAndCounterClockwiseDrawTheSame) {
    std::vector<Vec2> reversed(std::rbegin(kL), std::rend(kL));
    EXPECT_EQ(DrawPolygon(reversed), DrawPolygon(kL));
}

TEST(ConcavePolygon, ManyNotchesStayEmpty) {
    // A comb: teeth 6 px wide with 6 px gaps, joined by a spine at the bottom.
    std::vector<Vec2> comb = {{4.5f, 70.5f}, {4.5f, 10.5f}};
    for (int t = 0; t < 5; ++t) {
        const float x = 4.5f + 12.0f * static_cast<float>(t);
        comb.insert(comb.end(), {{x + 6, 10.5f}, {x + 6, 50.5f}, {x + 12, 50.5f}, {x + 12, 10.5f}});
    }
    comb.push_back({76.5f, 10.5f});
    comb.push_back({76.5f, 70.5f});
    const Image image = DrawPolygon(comb);
    for (int t = 0; t < 5; ++t) {
        const int gapX = 12 + 12 * t;   // middle of a gap
        const int toothX = 7 + 12 * t;  // middle of a tooth
        EXPECT_EQ(image.At(gapX, 30), kBlack) << "gap " << t;
        EXPECT_EQ(image.At(toothX, 30), kWhite) << "tooth " << t;
    }
    EXPECT_EQ(image.At(40, 60), kWhite) << "spine";
}

TEST(ConcavePolygon, SelfCrossingOutlineStillEndsAndStaysInItsBounds) {
    // A bow tie: not a simple polygon, but authored data can be wrong; it must not hang or
    // draw outside its points.
    const Vec2 bowtie[] = {{10, 10}, {70, 60}, {70, 10}, {10, 70}};
    const Image image = DrawPolygon(bowtie);
    const SDL_Rect ink = test::InkBounds(image, kBlack);
    ASSERT_GT(ink.w, 0);
    EXPECT_GE(ink.x, 9);
    EXPECT_GE(ink.y, 9);
    EXPECT_LE(ink.x + ink.w, 72);
    EXPECT_LE(ink.y + ink.h, 72);
}

}  // namespace
}  // namespace pomki
