#pragma once

#include <variant>
#include <vector>

#include "platform/core/math.h"

namespace pomki {

// Shape outlines in body-local coordinates, already scaled: the engine works
// out a collider's scale and offset from its object and the body's, and
// hands over the result. Angles in radians.
struct CircleGeometry {
    Vector2 center{0.0f, 0.0f};
    float radius = 0.5f;
};

struct BoxGeometry {
    Vector2 center{0.0f, 0.0f};
    Vector2 size{1.0f, 1.0f};  // full width and height
    float angle = 0.0f;
};

// A closed outline, the last point joining the first; it may be concave,
// cross itself and repeat points (see DecomposePolygon).
struct PolygonGeometry {
    std::vector<Vector2> path;
};

using ShapeGeometry = std::variant<CircleGeometry, BoxGeometry, PolygonGeometry>;

// The geometry as seen from a frame scaled by `scale` about its origin: what
// a collider becomes when its object is scaled. A circle takes the larger of
// the two factors; a turned box scaled unevenly becomes a parallelogram, so a
// polygon. Negative factors mirror.
ShapeGeometry Scaled(const ShapeGeometry& geometry, Vector2 scale);

// The geometry moved into a parent frame, turned by `angle` radians and then
// moved by `offset`: a collider on a child object is scaled in its own frame,
// then placed by the child's pose on the body.
ShapeGeometry Placed(const ShapeGeometry& geometry, Vector2 offset, float angle);

// Farther than this from its body's origin, or larger, no shape is made: no
// stage reaches it, and Box2D's mass and our triangulation fail on it.
inline constexpr float kMaxShapeExtent = 1000.0f;

// Every number finite and within kMaxShapeExtent.
bool InWorldRange(const ShapeGeometry& geometry);

}  // namespace pomki
