#pragma once

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <vector>

namespace pomki {

// Rectangles of a target to be drawn again, kept apart: a pixel in two of them would be drawn
// twice, and a blended draw blends twice.

// Merges overlapping rectangles into their bounds until none overlap; empty ones are dropped.
void MergePixelPatches(std::vector<SDL_Rect>& patches);

// The rectangles covering a `width` × `height` target outside `patches` (which do not overlap),
// in horizontal bands.
void PixelsAroundPatches(int width, int height, const std::vector<SDL_Rect>& patches,
                         std::vector<SDL_Rect>& out);

// Their pixels, summed.
int64_t PixelPatchesArea(const std::vector<SDL_Rect>& patches);

}  // namespace pomki
