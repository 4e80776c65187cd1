#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_ids.h"

namespace pomki {

// Which shapes a query looks at. Shapes of disabled bodies and disabled
// shapes are never found. Queries measure shapes as given: the thin skin
// Box2D keeps round polygons (b2_polygonRadius) does not count.
struct QueryFilter {
    std::uint32_t layerMask = kAllLayers;  // bit (1 << layer) per layer
    bool includeSensors = true;
};

struct RayHit {
    ShapeId shape;
    BodyId body;
    Vector2 point{0.0f, 0.0f};
    Vector2 normal{0.0f, 0.0f};  // the surface's, facing the ray
    float distance = 0.0f;       // metres from the origin
    float fraction = 0.0f;       // distance / the ray's length
};

// Longest ray a cast follows; an infinite or longer distance is cut to it.
inline constexpr float kMaxRayDistance = 1.0e5f;

// Distance between two shapes, from A's side. The normal points from A
// towards B, so moving A by normal * distance makes the two just touch:
// that closes the gap when they are apart (distance > 0) and pushes A out
// when they overlap (distance < 0, by the depth of the overlap). Touching
// shapes give 0. `overlapping` holds for distance <= 0.
struct ShapeDistance {
    bool valid = false;  // both shapes exist, are enabled and have geometry
    float distance = 0.0f;
    Vector2 pointA{0.0f, 0.0f};  // on A's surface
    Vector2 pointB{0.0f, 0.0f};  // on B's surface
    Vector2 normal{0.0f, 0.0f};
    bool overlapping = false;
};

}  // namespace pomki
