#pragma once

#include <box2d/box2d.h>

#include <variant>
#include <vector>

namespace pomki {

// Shape outlines in body-local coordinates, already scaled: the engine works
// out a collider's scale and offset from its object and the body's, and
// hands over the result. Angles in radians.
struct CircleGeometry {
    b2Vec2 center{0.0f, 0.0f};
    float radius = 0.5f;
};

struct BoxGeometry {
    b2Vec2 center{0.0f, 0.0f};
    b2Vec2 size{1.0f, 1.0f};  // full width and height
    float angle = 0.0f;
};

// A closed outline, the last point joining the first; it may be concave,
// cross itself and repeat points (see DecomposePolygon).
struct PolygonGeometry {
    std::vector<b2Vec2> path;
};

using ShapeGeometry = std::variant<CircleGeometry, BoxGeometry, PolygonGeometry>;

// The geometry as seen from a frame scaled by `scale` about its origin: what
// a collider becomes when its object is scaled. A circle takes the larger of
// the two factors; a turned box scaled unevenly becomes a parallelogram, so a
// polygon. Negative factors mirror.
ShapeGeometry Scaled(const ShapeGeometry& geometry, b2Vec2 scale);

// The geometry moved into a parent frame: a collider on a child object is
// scaled in its own frame, then placed by the child's pose on the body.
ShapeGeometry Placed(const ShapeGeometry& geometry, const b2Transform& frame);

// Farther than this from its body's origin, or larger, no shape is made: no
// stage reaches it, and Box2D's mass and our triangulation fail on it.
inline constexpr float kMaxShapeExtent = 1000.0f;

// Every number finite and within kMaxShapeExtent.
bool InWorldRange(const ShapeGeometry& geometry);

// The convex Box2D shapes a geometry is simulated as: one for a circle or a
// box, one per convex piece for a polygon, none for a degenerate geometry
// (zero or non-finite size, fewer than three distinct points) or one out of
// world range. A piece too small for its distance from the body's origin to
// keep a turning inertia in float arithmetic is left out.
using ConvexShape = std::variant<b2CircleShape, b2PolygonShape>;
std::vector<ConvexShape> BuildConvexShapes(const ShapeGeometry& geometry);

}  // namespace pomki
