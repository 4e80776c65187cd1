#pragma once

#include <SDL2/SDL_render.h>

#include <span>
#include <vector>

namespace pomki {

// SDL's software renderer looks at each pair of consecutive triangles and, when they share two
// corners and look like an upright rectangle in one colour, copies a rectangle instead (fast for
// boxes and text). Its test never checks that the shared corners are the rectangle's diagonal, so
// a right triangle that follows a neighbour sharing one of its legs is drawn as the whole
// rectangle, and the neighbour is lost. Nor does it check that a texture lands upright.
//
// Copies `triangles` to `out`, putting a zero-area triangle between every pair SDL would take for
// a rectangle that is not one; true rectangles keep SDL's fast path.
void GuardSoftwareRects(std::span<const SDL_Vertex> vertices, std::span<const int> triangles,
                        bool textured, std::vector<int>& out);

// Whether SDL's software renderer takes the untextured triangle `cur`, following `prev`, for the
// second half of an upright one-colour rectangle (and so fills the rectangle between
// `topLeft` and `bottomRight` in place of both).
bool SdlPairsAsRect(std::span<const SDL_Vertex> vertices, const int prev[3], const int cur[3],
                    int& topLeft, int& bottomRight);

}  // namespace pomki
