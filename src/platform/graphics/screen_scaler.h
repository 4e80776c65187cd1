#pragma once

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace pomki {

// Scales the game's screen, drawn in software at its own size, into a window's surface with
// bilinear filtering: smooth at any scale (SDL's own blit picks the nearest pixel, uneven at a
// scale such as 1.125), and able to redo only part of the window. A part is computed exactly as
// the whole picture would be there (every window pixel samples the screen by the same rule),
// so a window updated piece by piece shows what one scaled whole would.
//
// Both surfaces are 32 bits a pixel in the same format, without alpha (XRGB): the fourth byte
// is left 0. Main thread only.
class ScreenScaler {
  public:
    // Whether Scale takes these two surfaces.
    static bool Takes(const SDL_Surface& canvas, const SDL_Surface& window);

    // Scales `canvas` into the rectangle `into` of `window`, writing only the window pixels
    // that the canvas pixels of `changed` reach (all of `into` when `changed` is null).
    // Returns the window pixels written.
    SDL_Rect Scale(const SDL_Surface& canvas, SDL_Surface& window, const SDL_Rect& into,
                   const SDL_Rect* changed = nullptr);

  private:
    // For each window column (row) of `into`: the two canvas columns (rows) it blends and the
    // second one's weight out of 256.
    struct Tap {
        int first;
        int second;
        uint32_t weight;
    };
    static void MakeTaps(int from, int to, std::vector<Tap>& taps);

    int canvasWidth_ = 0, canvasHeight_ = 0;
    int intoWidth_ = 0, intoHeight_ = 0;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    // Canvas rows scaled across, kept while the rows below reuse them.
    std::vector<uint32_t> upper_, lower_;
};

}  // namespace pomki
