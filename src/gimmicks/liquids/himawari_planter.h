#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class LiquidEmitter;
class Slider;

// The sunflower planter: every particle that lands on it soaks in and fills
// its water gauge; a full gauge empties again and its three seed emitters
// each give one seed.
class himawari_planter : public Component {
    POMKI_COMPONENT(himawari_planter, Component)
  public:
    Ref<GameObject> himawari_mizu;
    Ref<GameObject> seedEmitter1;
    Ref<GameObject> seedEmitter2;
    Ref<GameObject> seedEmitter3;
    float oneLiquidValue = 1;
    Ref<Slider> _slider;
    Ref<LiquidEmitter> _liquidEmitter1;
    Ref<LiquidEmitter> _liquidEmitter2;
    Ref<LiquidEmitter> _liquidEmitter3;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<himawari_planter>& c);
};

}  // namespace pomki
