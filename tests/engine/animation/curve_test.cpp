/*
 * Checks how AnimationCurve turns a time into a value and how it keeps its keys. The first test
 * walks a table of curves, times and hand-worked results, so a new shape, wrap mode or edge case
 * is one more row. The second builds a curve from unsorted keys, adds more, and reads back order,
 * indices and values. Each test builds its own curves and shares nothing with the other.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"

namespace pomki::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Takes the curve by value, so the modes can be set on a temporary inside the table's initializer.
AnimationCurve Wrapped(AnimationCurve c, WrapMode pre, WrapMode post) {
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

struct Case {
    const char* what;
    AnimationCurve curve;
    // May lie outside the keys. On a curve from 0 to 1, 1.25 loops to 0.25 but ping-pongs to 0.75,
    // and 2.25 ping-pongs to 0.25 because the third span runs forward again.
    float time;
    float expected;
};

// Expected values are worked out by hand from the Hermite basis:
// h00 = 2s³-3s²+1, h10 = s³-2s²+s, h01 = -2s³+3s², h11 = s³-s².
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsWithTheKeysTangents) {
    // A quarter in, only h01 counts, as the first value and both tangents are 0: -2 x 0.015625 + 3
    // x 0.0625 = 0.15625.
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    const AnimationCurve hill({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}});
    const std::vector<Case> cases = {
        {"flat keys, middle", flat, 0.5f, 0.5f},
        {"flat keys, a quarter in", flat, 0.25f, 0.15625f},
        {"flat keys, on the first key", flat, 0, 0},
        {"flat keys, on the last key", flat, 1, 1},
        {"linear tangents, a quarter in", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
        {"linear tangents, three quarters in", AnimationCurve::Linear(0, 0, 2, 4), 1.5f, 3},
        {"linear tangents, falling", AnimationCurve::Linear(1, 1, 2, 0), 1.75f, 0.25f},
        // Leaves fast, arrives flat: 0.125 x 2 + 0.5.
        {"S-curve with a steep start, middle", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f,
         0.75f},
        // Tangents scale with the segment's length: (0.125 + 0.125) x 2.
        {"two-second segment, tangents scaled", AnimationCurve({{0, 0, 0, 1}, {2, 0, -1, 0}}), 1,
         0.5f},
        {"second of three keys, on it", hill, 1, 10},
        {"second segment of three, middle", hill, 1.5f, 5},
        {"clamped before the first key", hill, -3, 0},
        {"clamped after the last key", AnimationCurve::Linear(0, 2, 1, 7), 9, 7},
        {"step: infinite tangent holds the earlier key", AnimationCurve({{0, 3, 0, kInf}, {1, 8}}),
         0.99f, 3},
        {"step reaches the next key on it", AnimationCurve({{0, 3, 0, kInf}, {1, 8}}), 1, 8},
        {"ease in and out, middle", AnimationCurve::EaseInOut(0, 2, 2, 4), 1, 3},
        {"constant", AnimationCurve::Constant(0, 1, 0.7f), 0.3f, 0.7f},
        {"a single key everywhere", AnimationCurve({{1, 4, 3, 3}}), -5, 4},
        {"no keys", AnimationCurve(), 0.5f, 0},
        {"loop after the end",
         Wrapped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Clamp, WrapMode::Loop), 1.25f,
         0.25f},
        {"loop before the start",
         Wrapped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Loop, WrapMode::Clamp), -0.25f,
         0.75f},
        {"ping-pong after the end",
         Wrapped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Clamp, WrapMode::PingPong), 1.25f,
         0.75f},
        {"ping-pong two spans on",
         Wrapped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Clamp, WrapMode::PingPong), 2.25f,
         0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve c({{2, 20}, {0, 0}, {1, 10}, {1, 99}});
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1], (Keyframe{1, 10, 0, 0}));  // the first of two keys at one time stays
    // AddKey returns the index the key landed on: 0.5 goes between 0 and 1, so 1.
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    // A time already taken gives -1 and leaves the old key alone, which the last check confirms by
    // still reading 10.
    EXPECT_EQ(c.AddKey(1, 7), -1);
    EXPECT_EQ(c.AddKey(3, 30), 4);
    std::vector<float> times;
    for (const Keyframe& k : c.keys()) times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{0, 0.5f, 1, 2, 3}));
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
}

}  // namespace
}  // namespace pomki::test
