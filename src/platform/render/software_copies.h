#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <span>

namespace pomki {

// Textured batches drawn straight into a software target's surface, pixel for pixel as SDL's
// software renderer draws them, when every pair of triangles is a picture copied one to one: a
// whole texture, upright, at whole pixels and its own size, tinted by its corners' colour (a
// small shape's picture, a water drop, a sparkle). SDL copies each such pair through its
// generic tinted blit, reading every texel and target pixel apart and dividing per channel;
// this reads the texture's pixels kept in memory (`texels`, Texture keeps them for small
// textures) and blends in place with the same arithmetic.
//
// `surface` is SDL_PIXELFORMAT_RGB888, `texels` ABGR8888 or ARGB8888, both unlocked. False,
// having drawn nothing, when anything of the batch is not such a copy: SDL draws it then.
// `clip` is in the surface's pixels; SDL's own queue must have been drawn out first.
bool RasterCopies(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Surface* texels,
                  std::span<const SDL_Vertex> vertices, std::span<const int> triangles);

}  // namespace pomki
