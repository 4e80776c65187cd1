// Gradient fills: the colours at and between the stops, and clamping past them, in any direction.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"
#include "render_test_support.h"

namespace pomki {
namespace {

using mathf::kPi;

using test::kBlue;
using test::kRed;

// Compares red, green and blue within the tolerance; alpha is not checked.
void ExpectColorNear(Rgba8 actual, Rgba8 expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

class LinearGradient : public ::testing::TestWithParam<float> {};

TEST_P(LinearGradient, MatchesItsStopsBetweenThemAndClampsPastThem) {
    // Stops 120 px apart across a large box; the gradient runs at the given angle.
    const float angle = GetParam();
    const Vec2 center{100, 100}, dir{std::cos(angle), std::sin(angle)};
    // dir has unit length, so s below is a distance in pixels from the centre, with the stops at s
    // = -60 and s = 60.
    const Paint paint = Paint::Linear(center - dir * 60, kRed, center + dir * 60, kBlue);
    const Image image = test::Render(200, 200, test::kBlack, [&](DrawList& list) {
        list.Fill(Box{center, {190, 190}}, paint, Affine::Identity());
    });
    // The samples at -85 and 85 lie past the stops but still inside the box, which reaches 95 px
    // from the centre along both axes.
    for (float s : {-85.0f, -60.0f, -30.0f, 0.0f, 25.0f, 60.0f, 85.0f}) {
        const Vec2 p = center + dir * s;
        // For s = -30 this gives 30 / 120 = 0.25; for s = 85 it gives 1.21, clamped to 1.
        const float t = std::clamp((s + 60) / 120, 0.0f, 1.0f);
        // Truncation picks the pixel that holds p, whose centre is at most 0.71 px away. A channel
        // changes by at most 255 / 120, about 2.1 per px, so this costs under 2 of the 5 levels
        // allowed.
        ExpectColorNear(image.At(static_cast<int>(p.x), static_cast<int>(p.y)),
                        Lerp(kRed, kBlue, t), 5, "at " + std::to_string(s));
    }
}

// Along x, along y, a slant, and a direction with both components negative.
INSTANTIATE_TEST_SUITE_P(Angles, LinearGradient, ::testing::Values(0.0f, kPi / 2, kPi / 5, -2.5f));

struct RadialCase {
    const char* name;
    Vec2 offset;   // gradient centre from the circle's
    float radius;  // gradient radius
};

void PrintTo(const RadialCase& c, std::ostream* os) {
    *os << c.name;
}

class RadialGradient : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialGradient, FadesOutwardFromItsCentreAndHoldsPastItsRadius) {
    const Vec2 circle{100, 100};
    const Vec2 center = circle + GetParam().offset;
    const float radius = GetParam().radius;
    const Paint paint = Paint::Radial(center, radius, test::kWhite, test::kBlack);
    const Image image = test::Render(200, 200, {0, 0, 255, 255}, [&](DrawList& list) {
        list.Fill(Circle{circle, 80}, paint, Affine::Identity());
    });
    for (float deg = 0; deg < 360; deg += 45) {
        for (float d : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.3f}) {
            const Vec2 p =
                center + Vec2{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)} * (d * radius);
            // Skips samples off the circle or within 4 px of its edge. Centred therefore never
            // tests past its radius (1.3 * 80 = 104), while Small does at all eight angles, since
            // 39 + 10 = 49 is well inside.
            if (Distance(p, circle) > 76) continue;  // only well inside the circle
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            // Measured from the pixel's centre rather than from p, because on a radius of 30 one
            // pixel is already 8.5 levels.
            const float actual = Distance({x + 0.5f, y + 0.5f}, center) / radius;
            // White fades to black, so one channel is enough: halfway out gives 128, and from the
            // radius on it stays 0.
            const int expected = static_cast<int>(255 * (1 - std::min(actual, 1.0f)) + 0.5f);
            EXPECT_NEAR(image.At(x, y).r, expected, 10)
                << "angle " << deg << " distance " << d << " of the radius";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, RadialGradient,
                         ::testing::Values(RadialCase{"Centred", {0, 0}, 80},
                                           RadialCase{"OffCentre", {-25, 20}, 60},
                                           RadialCase{"Small", {10, 0}, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gradient, FollowsTheShapeThroughItsTransform) {
    // Stops in local space: rotating the object rotates its gradient with it.
    const Paint paint = Paint::Linear({-40, 0}, kRed, {40, 0}, kBlue);
    const Image image = test::Render(120, 120, test::kBlack, [&](DrawList& list) {
        // The quarter turn takes the local point (-40, 0) to (0, -40), which the move puts at (60,
        // 20), the top edge of the box. The samples at y = 24 and y = 96 lie just inside the two
        // ends.
        list.Fill(Box{{}, {80, 80}}, paint, Affine::Translate({60, 60}) * Affine::Rotate(kPi / 2));
    });
    ExpectColorNear(image.At(60, 24), kRed, 12, "the local left end, turned to the top");
    ExpectColorNear(image.At(60, 96), kBlue, 12, "the local right end, turned to the bottom");
}

TEST(Gradient, ConcaveShapesTakeGradientsToo) {
    // An L with a bar across the top and an arm down the left. The gradient runs along x over its
    // full width, so x = 12 is about 2% of the way from red and x = 107 about 97%.
    const Vec2 l[] = {{10, 10}, {110, 10}, {110, 40}, {40, 40}, {40, 110}, {10, 110}};
    const Image image = test::Render(120, 120, test::kBlack, [&](DrawList& list) {
        list.Fill(Polygon{l}, Paint::Linear({10, 0}, kRed, {110, 0}, kBlue), Affine::Identity());
    });
    ExpectColorNear(image.At(12, 100), kRed, 8, "left arm");
    ExpectColorNear(image.At(107, 25), kBlue, 8, "right end of the foot");
    EXPECT_EQ(image.At(80, 80), test::kBlack) << "the notch";
}

}  // namespace
}  // namespace pomki
