// Stroked polylines: width running from start to end, joins that leave no crack however sharp
// the turn, caps, and lines thinner than a pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "render_test_support.h"

namespace pomki {
namespace {

using mathf::kPi;

using test::kBlack;
using test::kWhite;

float ColumnSum(const Image& image, int x) {
    float sum = 0;
    for (int y = 0; y < image.height; ++y) sum += test::Coverage(image.At(x, y), kBlack, kWhite);
    return sum;
}

TEST(Polyline, WidthRunsFromStartWidthToEndWidth) {
    const Vec2 line[] = {{20, 60.5f}, {320, 60.5f}};
    LineStyle style = LineStyle::Solid(4, kWhite);
    style.endWidth = 20;
    const Image image = test::Render(
        340, 120, kBlack, [&](DrawList& list) { list.Polyline(line, style, Affine::Identity()); });
    for (int x : {25, 60, 140, 230, 314}) {
        const float expected = 4 + 16 * (x + 0.5f - 20) / 300;
        EXPECT_NEAR(ColumnSum(image, x), expected, 0.75f) << "column " << x;
    }
}

TEST(Polyline, WidthFollowsTheLengthNotThePointCount) {
    // Most points are bunched at the start; the width still grows evenly along the length.
    std::vector<Vec2> line;
    for (int i = 0; i < 20; ++i) line.push_back({20.0f + i, 60.5f});
    line.push_back({320, 60.5f});
    LineStyle style = LineStyle::Solid(4, kWhite);
    style.endWidth = 20;
    const Image image = test::Render(
        340, 120, kBlack, [&](DrawList& list) { list.Polyline(line, style, Affine::Identity()); });
    EXPECT_NEAR(ColumnSum(image, 170), 12, 0.75f);
}

TEST(Polyline, WidthScalesWithTheTransform) {
    const Vec2 line[] = {{1, 3}, {9, 3}};
    const Image image = test::Render(200, 120, kBlack, [&](DrawList& list) {
        list.Polyline(line, LineStyle::Solid(0.5f, kWhite), Affine::Scale(20));
    });
    EXPECT_NEAR(ColumnSum(image, 100), 10, 0.75f);
}

TEST(Polyline, SlantedLineKeepsItsWidth) {
    // A line at 30 degrees: each column crosses it over width / cos(30).
    const float angle = kPi / 6;
    const Vec2 from{20, 100}, dir{std::cos(angle), -std::sin(angle)};
    const Vec2 line[] = {from, from + dir * 200};
    const Image image = test::Render(240, 140, kBlack, [&](DrawList& list) {
        list.Polyline(line, LineStyle::Solid(8, kWhite), Affine::Identity());
    });
    for (int x : {60, 110, 160}) {
        EXPECT_NEAR(ColumnSum(image, x), 8 / std::cos(angle), 0.75f) << "column " << x;
    }
}

TEST(Polyline, ThinnerThanAPixelFadesInsteadOfVanishing) {
    const Vec2 line[] = {{10, 30.3f}, {150, 30.3f}};
    const Image image = test::Render(160, 60, kBlack, [&](DrawList& list) {
        list.Polyline(line, LineStyle::Solid(0.5f, kWhite), Affine::Identity());
    });
    for (int x : {40, 80, 120}) EXPECT_NEAR(ColumnSum(image, x), 0.5f, 0.2f) << "column " << x;
}

TEST(Polyline, ColourRunsFromStartColourToEndColour) {
    const Vec2 line[] = {{10, 20.5f}, {210, 20.5f}};
    LineStyle style = LineStyle::Solid(9, {255, 0, 0, 255});
    style.endColor = {0, 0, 255, 255};
    const Image image = test::Render(
        220, 40, kBlack, [&](DrawList& list) { list.Polyline(line, style, Affine::Identity()); });
    const Rgba8 start = image.At(14, 20), middle = image.At(110, 20), end = image.At(205, 20);
    EXPECT_GT(start.r, 240);
    EXPECT_LT(start.b, 15);
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_NEAR(middle.b, 128, 6);
    EXPECT_LT(end.r, 15);
    EXPECT_GT(end.b, 240);
}

// --- Joins and caps against the geometry of the path itself --------------------------------

struct PathCase {
    std::string name;
    std::vector<Vec2> points;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PathCase> Paths() {
    std::vector<PathCase> paths;
    paths.push_back({"RightAngle", {{30, 30}, {150, 30}, {150, 130}}});
    paths.push_back({"Zigzag", {{20, 140}, {70, 30}, {120, 140}, {170, 30}, {220, 140}}});
    paths.push_back({"HairpinTurn", {{20, 60}, {200, 80}, {30, 110}}});
    paths.push_back({"NeedleTurn", {{20, 80}, {220, 80}, {20, 96}}});
    std::vector<Vec2> spiral;
    for (int i = 0; i < 120; ++i) {
        const float t = static_cast<float>(i) * 0.1f;
        spiral.push_back({120 + (20 + 6 * t) * std::cos(t), 85 + (20 + 6 * t) * std::sin(t)});
    }
    paths.push_back({"Spiral", spiral});
    return paths;
}

// Distance from p to the nearest segment, and whether it falls across some segment's length
// (inside the plain union of segment rectangles that every join covers).
struct Near {
    float any = 1e9f;     // to the path, ends and corners included
    float across = 1e9f;  // perpendicular, only where the foot lies within a segment
};

Near NearPath(const std::vector<Vec2>& pts, Vec2 p) {
    Near n;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i], ab = pts[i + 1] - pts[i];
        const float t = Dot(p - a, ab) / Dot(ab, ab);
        const float d = Distance(p, a + ab * std::clamp(t, 0.0f, 1.0f));
        n.any = std::min(n.any, d);
        if (t >= 0 && t <= 1) n.across = std::min(n.across, d);
    }
    return n;
}

using JoinCase = std::tuple<PathCase, LineJoin>;

class PolylineJoins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(PolylineJoins, CoverTheStrokeWithoutCracksOrSpill) {
    const PathCase& path = std::get<0>(GetParam());
    const LineJoin join = std::get<1>(GetParam());
    const float width = 12;
    LineStyle style = LineStyle::Solid(width, kWhite);
    style.join = join;
    style.cap = LineCap::Round;
    const Image image = test::Render(240, 170, kBlack, [&](DrawList& list) {
        list.Polyline(path.points, style, Affine::Identity());
    });
    const float half = width / 2;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Near n = NearPath(path.points, {x + 0.5f, y + 0.5f});
            const bool mustFill =
                n.across < half - 1.5f || (join == LineJoin::Round && n.any < half - 1.5f);
            // A miter reaches beyond the round stroke at the corners; a bevel and a round join
            // stay within it.
            const float spill = join == LineJoin::Miter ? half * style.miterLimit : half;
            if (mustFill) {
                ASSERT_EQ(image.At(x, y), kWhite) << "crack at " << x << "," << y;
            } else if (n.any > spill + 1.5f) {
                ASSERT_EQ(image.At(x, y), kBlack) << "spill at " << x << "," << y;
            }
        }
    }
}

std::string JoinCaseName(const ::testing::TestParamInfo<JoinCase>& info) {
    const char* joins[] = {"Miter", "Bevel", "Round"};
    return std::get<0>(info.param).name + joins[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Paths, PolylineJoins,
                         ::testing::Combine(::testing::ValuesIn(Paths()),
                                            ::testing::Values(LineJoin::Miter, LineJoin::Bevel,
                                                              LineJoin::Round)),
                         JoinCaseName);

TEST(Polyline, RoundCapsReachHalfAWidthPastTheEndsAndButtCapsStopThere) {
    const Vec2 line[] = {{40, 30.5f}, {160, 30.5f}};
    auto draw = [&](LineCap cap) {
        LineStyle style = LineStyle::Solid(16, kWhite);
        style.cap = cap;
        return test::Render(200, 60, kBlack, [&](DrawList& list) {
            list.Polyline(line, style, Affine::Identity());
        });
    };
    const Image round = draw(LineCap::Round);
    const Image butt = draw(LineCap::Butt);
    // 5 px beyond each end, on the centre line.
    EXPECT_EQ(round.At(34, 30), kWhite);
    EXPECT_EQ(round.At(165, 30), kWhite);
    EXPECT_EQ(butt.At(34, 30), kBlack);
    EXPECT_EQ(butt.At(165, 30), kBlack);
    // The butt end itself is anti-aliased: the end column is neither full nor empty.
    const float endColumn = ColumnSum(butt, 40);
    EXPECT_GT(endColumn, 4);
    EXPECT_LT(endColumn, 14);
    // Round ends are half discs: the corners of the end square stay dark.
    EXPECT_EQ(round.At(33, 23), kBlack);
}

TEST(Polyline, SinglePointWithRoundCapsIsADot) {
    const Vec2 dot[] = {{30, 30}, {30, 30}};
    LineStyle style = LineStyle::Solid(10, kWhite);
    style.cap = LineCap::Round;
    const Image image = test::Render(
        60, 60, kBlack, [&](DrawList& list) { list.Polyline(dot, style, Affine::Identity()); });
    EXPECT_NEAR(test::CoveredArea(image, kBlack, kWhite), kPi * 25, 4);
}

}  // namespace
}  // namespace pomki
