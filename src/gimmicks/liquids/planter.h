#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class LiquidCounter;
class Slider;

// A planter that must not fill up: the HUD's planter gauge shows what its
// counter zone holds, and at `full` the stage is lost.
class Planter : public Component {
    POMKI_COMPONENT(Planter, Component)
  public:
    Ref<Slider> _slider;
    Ref<LiquidCounter> _liquidCounter;
    int32_t full = 26;
    std::string deadText = "すいぼつした";

    void Awake() override;
    void FixedUpdate() override;
    static void Describe(ClassBuilder<Planter>& c);

  private:
    void FindGauge();
};

}  // namespace pomki
