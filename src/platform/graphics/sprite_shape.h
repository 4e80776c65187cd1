#pragma once

#include <span>
#include <utility>

#include "platform/core/registry_fwd.h"
#include "platform/render/affine.h"
#include "platform/render/paint.h"
#include "platform/render/shape.h"

namespace pomki {

// The shapes a sprite or a particle is drawn as when it shows no picture.
enum class SpriteShape { Box, Circle, RoundedBox, Capsule, Heart, Star, Polygon };

template <>
struct EnumNames<SpriteShape> {
    static constexpr std::pair<const char*, SpriteShape> values[] = {
        {"Box", SpriteShape::Box},
        {"Circle", SpriteShape::Circle},
        {"RoundedBox", SpriteShape::RoundedBox},
        {"Capsule", SpriteShape::Capsule},
        {"Heart", SpriteShape::Heart},
        {"Star", SpriteShape::Star},
        {"Polygon", SpriteShape::Polygon},
    };
};

// How a shape is filled: one colour, or from one colour to a second across the shape.
enum class SpriteFill { Solid, Linear, Radial };

template <>
struct EnumNames<SpriteFill> {
    static constexpr std::pair<const char*, SpriteFill> values[] = {
        {"Solid", SpriteFill::Solid},
        {"Linear", SpriteFill::Linear},
        {"Radial", SpriteFill::Radial},
    };
};

struct ShapeParams {
    SpriteShape shape = SpriteShape::Box;
    Vec2 size{1, 1};  // what the shape fills, centred on the origin
    float cornerRadius = 0.1f;
    int starPoints = 5;
    float starInnerRatio = 0.45f;  // inner radius over outer
    std::span<const Vec2> points;  // the polygon's own points (size does not apply)
};

// A shape in its own space and the map from there to the object's local space (a star is a
// unit star stretched to its size).
struct PlacedShape {
    Shape shape;
    Affine toLocal;
    Vec2 center;         // the middle of the shape in its own space
    Vec2 halfExtent;     // half its bounding box there
    bool round = false;  // a radial fill reaches its rim colour at the edge, not the corners
};
PlacedShape PlaceShape(const ShapeParams& params);

struct FillParams {
    SpriteFill fill = SpriteFill::Solid;
    Rgba8 color;              // solid colour; at the gradient's start or centre
    Rgba8 gradientColor;      // at the gradient's end or rim
    float angleDegrees = 90;  // linear: the direction the gradient runs (90: bottom to top)
    Vec2 center;              // radial: the centre as a fraction of the half extent from the middle
};
// The paint for `placed` in its own space.
Paint MakePaint(const PlacedShape& placed, const FillParams& fill);

}  // namespace pomki
