#pragma once

#include <box2d/box2d.h>

#include <array>
#include <span>
#include <vector>

namespace pomki {

// A polygon Box2D accepts as it is: counter-clockwise, convex, 3 to
// b2_maxPolygonVertices corners, none closer to another than Box2D's weld
// distance, and an area worth simulating.
struct ConvexPiece {
    std::array<b2Vec2, b2_maxPolygonVertices> vertices{};
    int count = 0;

    float Area() const;
};

// Pieces smaller than this are dropped: slivers left where an outline nearly
// touches itself, too thin to collide with anything.
inline constexpr float kMinPieceArea = 0.5f * b2_linearSlop * b2_linearSlop;

// Splits a closed outline into convex pieces that cover what it encloses
// under the non-zero rule, without overlapping. The outline may be concave,
// run either way round, repeat points, line them up, double back on itself,
// touch and cross itself (a drawn line's outline does all of these). Fewer
// than three distinct points, or any non-finite point, gives no pieces.
//
// Ear clipping of each filled region, then Hertel-Mehlhorn: neighbouring
// pieces merge while the union stays convex and small enough for Box2D.
std::vector<ConvexPiece> DecomposePolygon(std::span<const b2Vec2> path);

}  // namespace pomki
