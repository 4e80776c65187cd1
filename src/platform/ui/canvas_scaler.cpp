/*
 * Works out how many screen pixels one canvas unit takes, either as a fixed number or from the
 * screen's size against the reference. Canvas divides by the result, so a scale, reference or
 * screen size that isn't positive falls back to 1.
 */
#include "platform/ui/canvas_scaler.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

namespace pomki {

POMKI_REGISTER(CanvasScaler);

void CanvasScaler::Describe(ClassBuilder<CanvasScaler>& c) {
    c.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return 1;
    }
    // A 720 x 1600 screen against 360 x 640 gives 2 across and 2.5 down. Expand takes 2, for a
    // canvas of 360 x 800; Shrink takes 2.5, for 288 x 640; a match of 0.5 gives the square root
    // of 5, about 2.24.
    float across = screen.x / referenceResolution.x;
    float down = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(across, down);
        case ScreenMatchMode::Shrink:
            return std::max(across, down);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blended in log space, so a screen twice as wide and half as tall as the
    // reference scales by 1 at a match of 0.5.
    float t = mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(std::log2(across) * (1 - t) + std::log2(down) * t);
}

}  // namespace pomki
