#pragma once

#include <SDL2/SDL_rect.h>

#include "platform/render/affine.h"

namespace pomki {

// Where the game's screen lands on a target of some pixel size: as large as fits with its
// aspect kept, centred, bars around it. Drawing at the target's own pixels (not scaling a
// small picture up) keeps shapes and text sharp on high-density screens.
struct Viewport {
    int x = 0;
    int y = 0;  // from the top of the target
    int width = 0;
    int height = 0;
    float scale = 1;  // target pixels per screen point

    static Viewport Fit(int targetWidth, int targetHeight, int screenWidth, int screenHeight);

    bool Covers(int targetWidth, int targetHeight) const {
        return x == 0 && y == 0 && width == targetWidth && height == targetHeight;
    }
    SDL_Rect rect() const { return {x, y, width, height}; }
    // Screen points (origin bottom left) to target pixels (origin top left).
    Affine ScreenToPixels() const;
    // Target pixels back to screen points.
    void PixelsToScreen(float px, float py, float& sx, float& sy) const;
};

}  // namespace pomki
