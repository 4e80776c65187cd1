#pragma once

#include <memory>

#include "platform/graphics/sprite_shape.h"
#include "platform/graphics/texture2d.h"
#include "platform/render/draw_list.h"

namespace pomki {

struct RenderContext;

// White pictures of the shapes at a given pixel diameter, their anti-aliased edges in the alpha
// channel, made once per shape and size. A small shape drawn as one of these, tinted, is a
// single rectangle copy for SDL's software renderer instead of a fan of blended rim triangles:
// dozens of sparkles, or the circles of a stroke being drawn, cost about what one shape does.
//
// Null for a diameter past kMaxDiameter (draw the shape itself) or below one pixel.
class ShapeSprites {
  public:
    static constexpr int kMaxDiameter = 96;
    // `diameter` in whole pixels; the picture is two pixels larger, for the rim.
    static std::shared_ptr<Texture2D> Get(SpriteShape shape, int diameter);

    // Draws the shape's picture centred on a pixel position, snapped to whole pixels so it is
    // copied one to one; false (nothing drawn) when there is no picture for that size.
    static bool Draw(RenderContext& ctx, SpriteShape shape, Vec2 centerPixel, float diameter,
                     Rgba8 color, DrawKey key);

    // Whether `toPixels` turns local space into pixels without stretching, turning or
    // mirroring it beyond the camera's own flip of y, as a copied picture needs. A circle may
    // also be turned.
    static bool Copyable(const Affine& toPixels, bool turnable);
};

}  // namespace pomki
