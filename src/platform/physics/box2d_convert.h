#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace pomki {

// The physics world's interface speaks Vector2; Box2D, behind it, b2Vec2.
// Only the physics server's own sources include this (and Box2D).
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline std::vector<Vector2> FromB2(std::span<const b2Vec2> points) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (b2Vec2 p : points) out.push_back(FromB2(p));
    return out;
}
inline std::vector<b2Vec2> ToB2(std::span<const Vector2> points) {
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (Vector2 p : points) out.push_back(ToB2(p));
    return out;
}

}  // namespace pomki
