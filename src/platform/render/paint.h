#pragma once

#include "platform/render/color.h"
#include "platform/render/vec2.h"

namespace pomki {

// How a filled shape is coloured: one colour, or a two-stop gradient given in the shape's local
// space. Gradients clamp beyond their stops. Colours reach SDL as vertex colours; the tessellator
// places vertices where the gradient bends so the interpolation stays true to it.
struct Paint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    Rgba8 from;        // solid colour; colour at `start` (linear) or at `center` (radial)
    Rgba8 to;          // colour at `end` (linear) or at `radius` from `center` (radial)
    Vec2 start;        // linear start, radial centre
    Vec2 end;          // linear end
    float radius = 0;  // radial

    Paint() = default;
    Paint(Rgba8 solid) : from(solid), to(solid) {}  // NOLINT: a colour is a paint

    static Paint Linear(Vec2 start, Rgba8 atStart, Vec2 end, Rgba8 atEnd);
    static Paint Radial(Vec2 center, float radius, Rgba8 atCenter, Rgba8 atRadius);

    // Position along the gradient, unclamped: 0 at the start (centre), 1 at the end (radius).
    float Parameter(Vec2 local) const;
    Rgba8 At(Vec2 local) const;
    bool Opaque() const { return from.a == 255 && to.a == 255; }
};

}  // namespace pomki
