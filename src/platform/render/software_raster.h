#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <span>
#include <vector>

namespace pomki {

// Untextured triangles drawn straight into a software target's surface, pixel for pixel as
// SDL_RenderGeometry draws them with SDL's software renderer, at a fraction of the cost.
//
// SDL walks every pixel of each triangle's bounding box, divides per pixel and channel to
// interpolate colours, and blends through a scratch surface it allocates, fills and blits for
// every blended triangle (a shape's rims are hundreds of those a frame). This walks only the
// spans inside, steps colours exactly without dividing, and blends in place, with SDL's own
// rules: vertices truncated to whole pixels, pixel centres, the top-left fill rule, colours
// rounded down, its blend arithmetic, and consecutive triangles that SDL takes for an upright
// one-colour rectangle filled as that rectangle, with its rectangle blend.
//
// Takes a surface of SDL_PIXELFORMAT_RGB888 (what SoftwareTarget makes); false, having drawn
// nothing, for any other. `clip` is in the surface's pixels. SDL's own queue must have been
// drawn out first (SDL_RenderFlush), so what is drawn here lands after it.
bool RasterTriangles(SDL_Surface* surface, const SDL_Rect& clip,
                     std::span<const SDL_Vertex> vertices, std::span<const int> triangles,
                     bool blend);

// How RasterTriangles takes each of `triangles`: 0 drawn on its own, 1 the first and 2 the
// second of a pair filled as one rectangle. The same walk, for telling whether a triangle that
// did not change is still drawn the same way among neighbours that did.
void RasterPairing(std::span<const SDL_Vertex> vertices, std::span<const int> triangles,
                   std::vector<uint8_t>& out);

}  // namespace pomki
