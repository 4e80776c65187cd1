#pragma once

#include "platform/core/math.h"
#include "platform/render/color.h"

namespace pomki {

// Engine colours are floats (0..1) as authored; the drawing layer takes 8-bit ones. Every
// conversion goes through here.
inline Rgba8 ToRgba8(const Color& c) {
    return Rgba8::FromFloats(c.r, c.g, c.b, c.a);
}

// Channel by channel: a tint applied to a colour.
constexpr Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace pomki
