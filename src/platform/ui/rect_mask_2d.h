#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// Clips the UI objects below it to its rect: they draw only inside it and
// catch the pointer only there (a scroll view's viewport).
class RectMask2D : public Component {
    POMKI_COMPONENT(RectMask2D, Component)
};

}  // namespace pomki
