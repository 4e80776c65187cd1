#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;
class Slider;

// A cup to fill: every particle that falls into its zone is taken in and
// fills its gauge; a full gauge clears the stage.
class stachoo_cup : public Component {
    POMKI_COMPONENT(stachoo_cup, Component)
  public:
    float oneLiquidValue = 1;
    Ref<Slider> _slider;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(ClassBuilder<stachoo_cup>& c);
};

}  // namespace pomki
