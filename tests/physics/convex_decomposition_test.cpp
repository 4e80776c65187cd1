/*
 * Checks that DecomposePolygon cuts an outline into convex pieces that Box2D accepts and that
 * cover the filled area once. Small generators build the named outlines of Cases(), some simple
 * and some strokes that may cross or overlap themselves. The parameterised tests run on each of
 * them and judge the pieces by their corners, by sampling points, by total area and by repeating
 * the call. What counts as filled comes from the winding number of the outline, worked out apart
 * from the pieces. The plain tests at the end cover outlines whose piece count is known
 * beforehand.
 */
#include "platform/physics/convex_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "physics/outline_samples.h"

namespace pomki {
namespace {

struct OutlineCase {
    std::string name;
    std::vector<b2Vec2> path;
    bool simple = true;  // no crossing: the shoelace area is the filled area
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failures.
void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.name;
}

// Sums the cross product of each edge, starting with the closing one from the last point to the
// first. For the square of side 2 the sum is 8, which gives 4. The absolute value makes clockwise
// and counter-clockwise outlines agree, and the sums are in double to keep rounding small.
double Shoelace(const std::vector<b2Vec2>& path) {
    double twice = 0;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        twice +=
            static_cast<double>(path[j].x) * path[i].y - static_cast<double>(path[i].x) * path[j].y;
    return std::abs(twice / 2);
}

std::vector<b2Vec2> Reversed(std::vector<b2Vec2> path) {
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<b2Vec2> Regular(int n, float r) {
    std::vector<b2Vec2> path;
    for (int i = 0; i < n; ++i)
        path.emplace_back(r * std::cos(2 * b2_pi * i / n), r * std::sin(2 * b2_pi * i / n));
    return path;
}

// Corners alternate between the two radii at equal angles, so 5 spikes give 10 points, 36 degrees
// apart.
std::vector<b2Vec2> Star(int spikes, float outer, float inner) {
    std::vector<b2Vec2> path;
    for (int i = 0; i < 2 * spikes; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = b2_pi * i / spikes;
        path.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return path;
}

// A comb: a bar with four teeth, points repeated and laid along straight runs.
std::vector<b2Vec2> Comb() {
    std::vector<b2Vec2> path = {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 0.5f}, {4, 1}};
    // The outline runs counter-clockwise, so the teeth are walked from right to left. Each fills x
    // + 0.6 to x + 1 between y = 1 and 3, which makes the whole area 4 + 4 * 0.4 * 2 = 7.2. The
    // first point of tooth 3 repeats the (4, 1) that is already in the path.
    for (int t = 3; t >= 0; --t) {
        float x = static_cast<float>(t);
        path.insert(path.end(), {{x + 1, 1},
                                 {x + 1, 2.5f},
                                 {x + 1, 3},
                                 {x + 1, 3},
                                 {x + 0.6f, 3},
                                 {x + 0.6f, 1},
                                 {x + 0.3f, 1}});
    }
    path.push_back({0, 1});
    path.push_back({0, 0.5f});
    return path;
}

std::vector<b2Vec2> Arc(float radius, float from, float to, int points) {
    std::vector<b2Vec2> stroke;
    for (int i = 0; i < points; ++i) {
        // Both ends are included, so there are points - 1 intervals, and fewer than two points
        // would divide by zero.
        float a = from + (to - from) * i / (points - 1);
        stroke.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return stroke;
}

// A figure of eight, drawn once round: the stroke crosses itself.
std::vector<b2Vec2> FigureEight(int points) {
    std::vector<b2Vec2> stroke;
    for (int i = 0; i < points; ++i) {
        // The stroke starts and ends at the origin and passes through it again halfway, at t = pi.
        // With 120 points that falls between two samples, so the crossing lies inside segments and
        // not on a shared point.
        float t = 2 * b2_pi * i / (points - 1);
        stroke.emplace_back(2.0f * std::sin(t), 1.0f * std::sin(2 * t));
    }
    return stroke;
}

// A wobbly hand-drawn stroke from a fixed-seed generator, finger held still now and then.
std::vector<b2Vec2> Scribble(int points) {
    std::vector<b2Vec2> stroke;
    unsigned state = 12345;
    auto next = [&state] {
        // Unsigned arithmetic wraps by definition, so the sequence repeats on every run. Sixteen
        // bits of the state are then scaled to the range 0 to 1, both ends included.
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    };
    b2Vec2 p(0, 0);
    float heading = 0.3f;
    for (int i = 0; i < points; ++i) {
        stroke.push_back(p);
        if (next() < 0.1f) continue;  // held still: a zero-length segment
        // The turn is at most 0.6 radians either way and the step between 0.02 and 0.12, so the
        // line wanders and can run over itself.
        heading += (next() - 0.5f) * 1.2f;
        float step = 0.02f + 0.1f * next();
        p += step * b2Vec2(std::cos(heading), std::sin(heading));
    }
    return stroke;
}

std::vector<OutlineCase> Cases() {
    using test::StrokeOutline;
    // The stroke cases set simple to false, because a stroke's outline may overlap itself and the
    // shoelace sum would then miscount the filled area. The names end up in test names, so they
    // must be unique and hold only letters, digits and underscores.
    return {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"octagon", Regular(8, 1.5f)},
        {"twelve_sided", Regular(12, 1.5f)},
        {"l_shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"l_shape_clockwise", Reversed({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}})},
        {"star", Star(5, 2.0f, 0.7f)},
        {"comb_with_collinear_and_repeated_points", Comb()},
        {"straight_stroke_held_still",
         StrokeOutline({{0, 0}, {1, 0}, {1, 0}, {1, 0}, {2.5f, 0}}, 0.25f), false},
        {"two_point_stroke", StrokeOutline({{0, 0}, {1, 0}}, 0.25f), false},
        {"zigzag_stroke_with_zero_length_segments",
         StrokeOutline(
             {{0, 0}, {1, 0.8f}, {1, 0.8f}, {2, 0}, {2, 0}, {2, 0}, {3, 0.8f}, {3.5f, 0.1f}},
             0.25f),
         false},
        {"sharp_hairpin_stroke", StrokeOutline({{0, 0}, {2, 0}, {0.2f, 0.15f}}, 0.25f), false},
        {"arc_stroke", StrokeOutline(Arc(2.0f, 0.0f, 2.5f, 60), 0.25f), false},
        {"ring_stroke_closing_on_itself",
         StrokeOutline(Arc(1.5f, 0.0f, 2 * b2_pi + 0.4f, 90), 0.25f), false},
        {"figure_eight_stroke", StrokeOutline(FigureEight(120), 0.25f), false},
        {"scribble_stroke", StrokeOutline(Scribble(200), 0.25f), false},
    };
}

class DecompositionTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(DecompositionTest, PiecesAreValidConvexPolygonsForBox2D) {
    std::vector<ConvexPiece> pieces = DecomposePolygon(GetParam().path);
    ASSERT_FALSE(pieces.empty());
    for (const ConvexPiece& piece : pieces) {
        ASSERT_GE(piece.count, 3);
        ASSERT_LE(piece.count, b2_maxPolygonVertices);
        EXPECT_GE(piece.Area(), kMinPieceArea);
        for (int i = 0; i < piece.count; ++i) {
            b2Vec2 a = piece.vertices[i];
            b2Vec2 b = piece.vertices[(i + 1) % piece.count];
            b2Vec2 c = piece.vertices[(i + 2) % piece.count];
            // A strict left turn at each corner rules out clockwise pieces and also corners that
            // lie on a straight line.
            EXPECT_GT(b2Cross(b - a, c - b), 0.0f) << "corner " << i << " is not convex";
            for (int j = i + 1; j < piece.count; ++j)
                EXPECT_GE(b2Distance(a, piece.vertices[j]), 0.5f * b2_linearSlop);
        }
        b2PolygonShape shape;
        shape.Set(piece.vertices.data(), piece.count);
        // Box2D's Set merges vertices that are too close and builds a hull from the rest. An
        // unchanged count shows that it dropped none of them.
        EXPECT_EQ(shape.m_count, piece.count);
        EXPECT_TRUE(shape.Validate());
    }
}

// Away from the outline, a point the outline winds round lies in exactly one
// piece and any other point in none: the pieces cover the filled area without
// overlapping, with the non-zero rule deciding what is filled.
TEST_P(DecompositionTest, PiecesCoverTheFilledAreaOnce) {
    const std::vector<b2Vec2>& path = GetParam().path;
    std::vector<ConvexPiece> pieces = DecomposePolygon(path);
    b2AABB box{path[0], path[0]};
    for (b2Vec2 p : path) {
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
    }
    // Samples this close to the outline are skipped, since rounding of the vertices could put them
    // on either side. The grid spacing is the longer side over 160, or 0.0125 for the square of
    // side 2.
    const double margin = 0.004;
    const double step =
        std::max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y) / 160;
    int inside = 0;
    int failures = 0;
    // The grid starts 0.1 outside the box so that empty space is tested too. The odd offsets keep
    // samples off round coordinates, where pieces often share an edge; a point exactly on such an
    // edge would count as inside neither piece.
    for (double y = box.lowerBound.y - 0.1 + 0.00123; y < box.upperBound.y + 0.1; y += step) {
        for (double x = box.lowerBound.x - 0.1 + 0.00071; x < box.upperBound.x + 0.1; x += step) {
            if (test::DistanceToPath(path, x, y) < margin) continue;
            bool filled = test::WindingNumber(path, x, y) != 0;
            int covering = 0;
            for (const ConvexPiece& piece : pieces) {
                bool in = true;
                for (int i = 0; i < piece.count && in; ++i) {
                    b2Vec2 a = piece.vertices[i];
                    b2Vec2 b = piece.vertices[(i + 1) % piece.count];
                    in = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) > 0;
                }
                covering += in;
            }
            inside += filled;
            // Every mismatch is counted, but only the first five are printed, so a badly wrong
            // result does not flood the output.
            if (covering != (filled ? 1 : 0) && ++failures <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") filled " << filled << " covered by "
                              << covering << " pieces";
        }
    }
    // Guards against a grid that never hit the filled area, which would check nothing but empty
    // space.
    EXPECT_GT(inside, 0);
}

TEST_P(DecompositionTest, AreaMatchesTheOutline) {
    const OutlineCase& c = GetParam();
    double total = 0;
    for (const ConvexPiece& piece : DecomposePolygon(c.path)) total += piece.Area();
    if (c.simple) {
        EXPECT_NEAR(total, Shoelace(c.path), 1e-4 * Shoelace(c.path));
        return;
    }
    // A crossing outline: measure its non-zero area on a fine grid.
    b2AABB box{c.path[0], c.path[0]};
    for (b2Vec2 p : c.path) {
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
    }
    const double step = 0.005;
    double sampled = 0;
    for (double y = box.lowerBound.y + step / 2; y < box.upperBound.y; y += step)
        for (double x = box.lowerBound.x + step / 2; x < box.upperBound.x; x += step)
            sampled += test::WindingNumber(c.path, x, y) != 0 ? step * step : 0;
    // Each filled cell adds 0.005 * 0.005, judged by its centre alone. The error along the border
    // is why 2 percent is allowed here, against 0.01 percent for simple outlines.
    EXPECT_NEAR(total, sampled, 0.02 * sampled);
}

TEST_P(DecompositionTest, SameOutlineGivesTheSamePiecesBitForBit) {
    std::vector<ConvexPiece> first = DecomposePolygon(GetParam().path);
    std::vector<ConvexPiece> second = DecomposePolygon(GetParam().path);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].count, second[i].count);
        // Comparing bytes is stricter than comparing floats, which would take 0 and -0 as equal.
        // Only the first count vertices are compared, as the rest of the array is not part of the
        // piece.
        EXPECT_EQ(std::memcmp(first[i].vertices.data(), second[i].vertices.data(),
                              sizeof(b2Vec2) * first[i].count),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, DecompositionTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<OutlineCase>& info) {
                             return info.param.name;
                         });

// The octagon has exactly as many corners as Box2D allows by default. The second outline is a 2 x
// 1 rectangle with an extra point on its lower side, which must not cause a cut.
TEST(DecompositionTest, ConvexOutlineWithinBox2DLimitStaysOnePiece) {
    EXPECT_EQ(DecomposePolygon(Regular(8, 1.0f)).size(), 1u);
    EXPECT_EQ(DecomposePolygon(std::vector<b2Vec2>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}).size(),
              1u);
}

TEST(DecompositionTest, FewerThanThreeDistinctPointsGiveNoPieces) {
    struct Degenerate {
        const char* name;
        std::vector<b2Vec2> path;
    };
    const std::vector<Degenerate> cases = {
        {"empty", {}},
        {"one point", {{1, 1}}},
        {"two points", {{0, 0}, {1, 0}}},
        {"two points repeated", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 0}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}},
        {"one point stroke", test::StrokeOutline({{0, 0}}, 0.25f)},
        {"stroke held still", test::StrokeOutline({{1, 1}, {1, 1}, {1, 1}}, 0.25f)},
        {"non-finite point", {{0, 0}, {1, 0}, {NAN, 1}, {0, 1}}},
    };
    // In the last case the three finite points alone would form a triangle of area 0.5, so an
    // empty result shows that one bad point rejects the whole outline.
    for (const Degenerate& c : cases) EXPECT_TRUE(DecomposePolygon(c.path).empty()) << c.name;
}

}  // namespace
}  // namespace pomki
