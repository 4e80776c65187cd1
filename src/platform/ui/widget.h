#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/input/pointer_target.h"
#include "platform/ui/ui_space.h"

namespace pomki {

class Canvas;
class RectTransform;

// Base of the UI widgets: a component on an object below a canvas, with the
// rect its RectTransform gives it (or its parent's, without one). A scripted
// tap on a widget lands on the centre of that rect.
class Widget : public Component, public PointerTarget {
    POMKI_COMPONENT(Widget, Component)
  public:
    RectTransform* rectTransform() const;
    // The root canvas it is drawn on; null when it is not under one.
    Canvas* canvas() const;
    // Its rect and screen map as laid out now; nothing when not under a canvas.
    std::optional<UiSpace> space() const;

    Vector2 ScreenCenter() const override;
};

}  // namespace pomki
