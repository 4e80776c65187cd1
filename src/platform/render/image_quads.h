#pragma once

#include <SDL2/SDL_rect.h>

#include "platform/render/affine.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"
#include "platform/render/rect.h"
#include "platform/render/texture.h"

namespace pomki {

// Texture borders in texels that nine-slice drawing keeps unstretched.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Textured quads in local space (y-up: the texture's top row lands at the rect's top edge),
// tinted by `tint` (vertex colour multiplies the texels). All append to a textured mesh.

// The texture, or the `source` texels of it, stretched over `rect`.
void AppendImage(const Texture& texture, const Rect& rect, const Affine& toPixels, Rgba8 tint,
                 Mesh& out, const SDL_Rect* source = nullptr);

// The texture repeated in tiles of `tile` local units from the rect's top-left corner; the last
// column and row are cut to fit. A strap is a long rect tiled along its length.
void AppendTiled(const Texture& texture, const Rect& rect, Vec2 tile, const Affine& toPixels,
                 Rgba8 tint, Mesh& out);

// Nine-slice: the `border` texels at the corners keep their size (`unitsPerTexel` local units
// each), edges stretch along their side and the centre both ways. Borders wider than the rect
// shrink to fit.
void AppendSliced(const Texture& texture, const Rect& rect, const Insets& border,
                  float unitsPerTexel, const Affine& toPixels, Rgba8 tint, Mesh& out);

}  // namespace pomki
