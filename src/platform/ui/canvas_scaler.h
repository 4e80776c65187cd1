#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// Sizes the canvas on its object: how many screen pixels one canvas unit is.
// Laid out for `referenceResolution`, a canvas scaled with the screen size
// keeps its proportions on any screen: matching the width (0) keeps the
// reference width across, matching the height (1) keeps the reference height,
// values between blend the two in log space; Expand shows at least the whole
// reference, Shrink fills the screen with part of it.
class CanvasScaler : public Component {
    POMKI_COMPONENT(CanvasScaler, Component)
  public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    // How a screen of another shape than the reference is fitted.
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vector2 referenceResolution{360, 640};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(Vector2 screen) const;

    static void Describe(ClassBuilder<CanvasScaler>& c);
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr std::pair<const char*, CanvasScaler::ScaleMode> values[] = {
        {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}};
};
template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
    static constexpr std::pair<const char*, CanvasScaler::ScreenMatchMode> values[] = {
        {"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", CanvasScaler::ScreenMatchMode::Expand},
        {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}};
};
}  // namespace pomki
