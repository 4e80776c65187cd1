#pragma once

#include <box2d/box2d.h>

#include "platform/core/math.h"

namespace pomki {

// The engine speaks Vector2 and degrees, the physics server b2Vec2 and radians.
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace pomki
