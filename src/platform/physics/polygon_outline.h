#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

namespace pomki::polygon {

// Outline work runs in doubles: a drawn line's outline has thousands of
// points a few millimetres apart, and float cross products lose them.
struct Point {
    double x = 0;
    double y = 0;
};

using Loop = std::vector<Point>;

inline Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

// One connected piece of filled area: its boundary counter-clockwise and the
// holes inside it clockwise. A hole that touches the boundary at a vertex is
// already folded into the boundary loop, which then visits that vertex twice.
struct Region {
    Loop outer;
    std::vector<Loop> holes;
};

// Points closer than this are one point: a little over Box2D's own weld
// distance (half a linear slop), so that no piece loses a corner, and its
// shape with it, when b2PolygonShape::Set welds.
inline constexpr double kWeldDistance = 0.003;
// A point that strays less than this from the line through its neighbours
// adds nothing.
inline constexpr double kStraightness = 1e-3;
// Where the outline meets itself is worked out at this tolerance, far below
// the weld distance: merging points further apart would bend edges into new
// crossings nobody looked for.
inline constexpr double kMeetDistance = 1e-7;

double SignedArea(const Loop& loop);

// Drops repeated points, points on a straight run and zero-width spikes (the
// outline of a drawn line going out and straight back). Fewer than three
// points left, or a non-finite input point, gives an empty path.
Loop CleanPath(std::span<const b2Vec2> path);

// The area a closed path encloses under the non-zero winding rule, which is
// what a drawn line's outline means: where its two offset sides cross at a
// bend the crossing is still line, and a stroke drawn round in a ring leaves
// the middle empty. The path may run either way round, cross and touch itself.
std::vector<Region> ResolveRegions(const Loop& path);

}  // namespace pomki::polygon
