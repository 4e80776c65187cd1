#pragma once

#include "platform/core/math.h"

namespace pomki {

// Implemented by UI widgets: where a scripted tap on the widget lands.
class PointerTarget {
  public:
    virtual ~PointerTarget() = default;
    // Centre of the widget in screen pixels (origin bottom left).
    virtual Vector2 ScreenCenter() const = 0;
};

}  // namespace pomki
