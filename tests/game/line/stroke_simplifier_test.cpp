#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "line/stroke_simplifier.h"

namespace pomki::test {
namespace {

// Distance from p to the polyline `path`.
float DistanceToPath(Vector2 p, const std::vector<Vector2>& path) {
    float best = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
        Vector2 a = path[i - 1], ab = path[i] - a;
        float len = Vector2::Dot(ab, ab);
        float t = len > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0;
        best = std::min(best, (p - (a + ab * t)).magnitude());
    }
    return best;
}

// A slow finger's stroke: a point every `step` units along a wave.
std::vector<Vector2> Wave(int points, float step, float amplitude) {
    std::vector<Vector2> s;
    for (int i = 0; i < points; ++i) s.push_back({i * step, amplitude * std::sin(i * step * 2)});
    return s;
}

TEST(StrokeSimplifier, KeepsEveryDrawnPointWithinTheToleranceWithFarFewerPoints) {
    struct Case {
        const char* what;
        std::vector<Vector2> stroke;
        size_t atMost;  // points kept
    };
    const std::vector<Case> cases = {
        {"a straight slow stroke", Wave(200, 0.05f, 0), 2},
        {"a gentle wave", Wave(200, 0.05f, 0.3f), 40},
        {"a tighter wave", Wave(150, 0.05f, 0.8f), kMaxStrokePoints},
    };
    for (const Case& c : cases) {
        std::vector<Vector2> kept = SimplifyStroke(c.stroke);
        EXPECT_LE(kept.size(), c.atMost) << c.what;
        EXPECT_GE(kept.size(), 2u) << c.what;
        EXPECT_EQ(kept.front(), c.stroke.front()) << c.what;
        EXPECT_EQ(kept.back(), c.stroke.back()) << c.what;
        for (Vector2 p : c.stroke)
            EXPECT_LE(DistanceToPath(p, kept), kStrokeTolerance + 1e-5f) << c.what;
    }
}

TEST(StrokeSimplifier, ALongScribbleIsBoundedAndStaysInOrder) {
    // Six seconds of zig-zag at a point a frame: more bends than the bound keeps.
    std::vector<Vector2> scribble;
    for (int i = 0; i < 360; ++i) scribble.push_back({0.3f * (i % 12), 0.05f * i});
    std::vector<Vector2> kept = SimplifyStroke(scribble);
    EXPECT_LE(kept.size(), kMaxStrokePoints);
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_GT(kept[i].y, kept[i - 1].y) << i;
}

TEST(StrokeSimplifier, ShortStrokesAndRepeatedPointsStayAsTheyAre) {
    EXPECT_EQ(SimplifyStroke(std::vector<Vector2>{{1, 2}}).size(), 1u);
    EXPECT_EQ(SimplifyStroke(std::vector<Vector2>{{1, 2}, {3, 4}}).size(), 2u);
    // A finger held still: the stroke is its two ends, the same point.
    std::vector<Vector2> still(30, Vector2{1, 1});
    EXPECT_EQ(SimplifyStroke(still), (std::vector<Vector2>{{1, 1}, {1, 1}}));
}

}  // namespace
}  // namespace pomki::test
