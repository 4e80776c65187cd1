#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The hearts counter, "held/needed", written into the Text on its own object
// when the screen opens. Needed is what the stage ten past the progress asks
// for (the progress itself once that would reach 100); when that stage asks for none, the first
// later stage that asks for some, so a fresh store shows the first gate. On the result screen the
// next-stage button reads this text back ("HeartCounterText").
class DisplayCounter : public Component {
    POMKI_COMPONENT(DisplayCounter, Component)
  public:
    void Start() override;
};

}  // namespace pomki
