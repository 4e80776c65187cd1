#pragma once

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/render/affine.h"
#include "platform/render/vec2.h"

namespace pomki {

inline Vec2 ToVec2(Vector2 v) {
    return {v.x, v.y};
}
inline Vec2 ToVec2(Vector3 v) {
    return {v.x, v.y};
}

// The plane part of a transform's local-to-world mapping, read off where it sends the origin
// and the two axes, so parents' rotation and non-uniform scale compose exactly as the
// transform itself composes them.
Affine LocalToWorld(const Transform& transform);

}  // namespace pomki
