#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/core/math.h"
#include "platform/log/log.h"

namespace pomki {

// A NaN or an infinity handed to Box2D spreads through every body it
// touches, so the physics server checks each number it is given.
inline bool IsFinite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A refused number leaves the world as it was, with a line saying so.
inline bool AcceptFinite(bool finite, const char* what) {
    if (!finite) Log::Warning(std::string("physics: ignored a non-finite ") + what);
    return finite;
}

}  // namespace pomki
