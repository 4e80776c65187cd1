// The affine maps that carry local shapes to pixels, and shapes drawn through them.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"
#include "render_test_support.h"

namespace pomki {
namespace {

using mathf::kPi;

// The tolerance is absolute because a quarter or half turn in floats leaves a tiny residue where
// the exact answer is 0.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(Affine, ScalesThenRotatesThenTranslates) {
    const Affine m = Affine::TRS({10, 20}, kPi / 2, {2, 3});
    ExpectNear(m.Apply({1, 0}), {10, 22});  // x scaled to 2, turned to +y
    ExpectNear(m.Apply({0, 1}), {7, 20});   // y scaled to 3, turned to -x
    // In a product the right-hand map applies first: (1, 0) turns to (-1, 0), then moves to (4,
    // 0). The other order would give (-6, 0).
    ExpectNear((Affine::Translate({5, 0}) * Affine::Rotate(kPi)).Apply({1, 0}), {4, 0});
}

TEST(Affine, InverseUndoesTheMap) {
    const Affine m = Affine::TRS({-3, 7}, 0.7f, {1.5f, -0.5f});
    for (Vec2 p : {Vec2{0, 0}, Vec2{4, -2}, Vec2{-10, 33}})
        ExpectNear(m.Inverse().Apply(m.Apply(p)), p);
    // The scale is the square root of the area factor with its sign dropped: 1.5 * 0.5 = 0.75,
    // although the mirrored y makes the determinant negative.
    EXPECT_NEAR(m.UniformScale(), std::sqrt(0.75f), 1e-5f);
}

// Pixels per world unit come from the height alone, (height / 2) / halfHeight; the width only
// places the centre column. With 1280 and 5 that is 128, so world (1, 1) lands at (360 + 128, 640
// - 128) = (488, 512).
struct CameraCase {
    Vec2 center;
    float halfHeight;
    int width, height;
    Vec2 world;
    Vec2 pixel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CameraCase.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << "world (" << c.world.x << ", " << c.world.y << ") at " << c.width << "x" << c.height;
}

class CameraMatrix : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraMatrix, MapsWorldPointsToPixelsAndBack) {
    const CameraCase& c = GetParam();
    const Affine m = Affine::Camera(c.center, c.halfHeight, c.width, c.height);
    ExpectNear(m.Apply(c.world), c.pixel);
    ExpectNear(m.Inverse().Apply(c.pixel), c.world);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraMatrix,
                         ::testing::Values(
                             // The main camera at 360 x 640: 32 pixels a metre, y up.
                             CameraCase{{0, 0}, 10, 360, 640, {0, 0}, {180, 320}},
                             CameraCase{{0, 0}, 10, 360, 640, {1, 2}, {212, 256}},
                             CameraCase{{0, 0}, 10, 360, 640, {-5.625f, -10}, {0, 640}},
                             CameraCase{{3, -1}, 10, 360, 640, {3, -1}, {180, 320}},
                             CameraCase{{0, 0}, 5, 720, 1280, {1, 1}, {488, 512}}));

TEST(Transform, RotatedBoxCoversItsDiamond) {
    // A 40 px square turned 45 degrees: a diamond reaching 28 px along the axes.
    const Image image = test::Render(100, 100, test::kBlack, [](DrawList& list) {
        list.Fill(Box{{}, {40, 40}}, test::kWhite,
                  Affine::Translate({50, 50}) * Affine::Rotate(kPi / 4));
    });
    EXPECT_EQ(image.At(50 + 25, 50), test::kWhite) << "along the axis, inside the diamond";
    EXPECT_EQ(image.At(50, 50 - 25), test::kWhite);
    // (17, 17) lies within the unturned square's half side of 20, but 17 + 17 = 34 is past the
    // diamond's edge, where the two offsets add up to 28.3.
    EXPECT_EQ(image.At(50 + 17, 50 + 17), test::kBlack) << "a corner of the unturned square";
}

TEST(Transform, WorldShapesLandWhereTheCameraPutsThem) {
    const Affine camera = Affine::Camera({0, 0}, 10, 360, 640);
    const Image image = test::Render(360, 640, test::kBlack, [&](DrawList& list) {
        list.Fill(Circle{{2, 3}, 0.5f}, test::kWhite, camera);  // 16 px at (244, 224)
    });
    const SDL_Rect ink = test::InkBounds(image, test::kBlack);
    EXPECT_NEAR(ink.x + ink.w / 2.0, 244, 1);
    EXPECT_NEAR(ink.y + ink.h / 2.0, 224, 1);
    // The diameter is 2 * 0.5 * 32 = 32 pixels; the tolerance leaves room for partly covered
    // pixels at the rim.
    EXPECT_NEAR(ink.w, 33, 2);
}

TEST(Transform, ShapesFarOffTheTargetAreCutSafely) {
    // Huge coordinates must neither crash SDL's integer arithmetic nor smear across the target.
    const Image image = test::Render(100, 100, test::kBlack, [](DrawList& list) {
        list.Fill(Box{{50, -1e7f}, {10, 10}}, test::kWhite, Affine::Identity());
        // A box is placed by its centre, so the left edge falls at 2e6 + 50 - 4e6 / 2 = 50. A
        // float still holds 2000050 exactly.
        list.Fill(Box{{0, 0}, {4e6f, 4e6f}}, Rgba8{0, 255, 0, 255},
                  Affine::Translate({2e6f + 50, 0}));
    });
    EXPECT_EQ(image.At(75, 50), (Rgba8{0, 255, 0, 255})) << "inside the huge box";
    EXPECT_EQ(image.At(25, 50), test::kBlack) << "left of its edge at x = 50";
}

}  // namespace
}  // namespace pomki
