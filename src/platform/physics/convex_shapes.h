#pragma once

#include <box2d/box2d.h>

#include <variant>
#include <vector>

#include "platform/physics/shape_geometry.h"

namespace pomki {

// The convex Box2D shapes a geometry is simulated as: one for a circle or a
// box, one per convex piece for a polygon, none for a degenerate geometry
// (zero or non-finite size, fewer than three distinct points) or one out of
// world range. A piece too small for its distance from the body's origin to
// keep a turning inertia in float arithmetic is left out.
using ConvexShape = std::variant<b2CircleShape, b2PolygonShape>;
std::vector<ConvexShape> BuildConvexShapes(const ShapeGeometry& geometry);

}  // namespace pomki
