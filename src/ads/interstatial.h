#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// An empty component the scenes carry from an earlier interstitial set-up: no fields, no
// behaviour (kept as the game defines it).
class Interstatial : public Component {
    POMKI_COMPONENT(Interstatial, Component)
  public:
    static void Describe(ClassBuilder<Interstatial>&) {}
};

}  // namespace pomki
