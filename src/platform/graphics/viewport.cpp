#include "platform/graphics/viewport.h"

#include <algorithm>
#include <cmath>

namespace pomki {

Viewport Viewport::Fit(int targetWidth, int targetHeight, int screenWidth, int screenHeight) {
    Viewport v;
    if (targetWidth <= 0 || targetHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return v;
    v.scale = std::min(static_cast<float>(targetWidth) / screenWidth,
                       static_cast<float>(targetHeight) / screenHeight);
    // The side that fits exactly keeps all of its pixels, so a target of the screen's own size
    // is covered with no bar from rounding.
    v.width = std::min(targetWidth, static_cast<int>(std::lround(screenWidth * v.scale)));
    v.height = std::min(targetHeight, static_cast<int>(std::lround(screenHeight * v.scale)));
    v.x = (targetWidth - v.width) / 2;
    v.y = (targetHeight - v.height) / 2;
    return v;
}

Affine Viewport::ScreenToPixels() const {
    return {scale, 0, 0, -scale, static_cast<float>(x), static_cast<float>(y + height)};
}

void Viewport::PixelsToScreen(float px, float py, float& sx, float& sy) const {
    sx = (px - x) / scale;
    sy = (y + height - py) / scale;
}

}  // namespace pomki
