#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class bomb_explosion;

// The bomb's fuse as the player sees it: the rope burns down from `length` to
// nothing as the bomb's fuse time runs out, with the spark at its end, so the
// countdown shows without a number.
class BombFuse : public Component {
    POMKI_COMPONENT(BombFuse, Component)
  public:
    Ref<bomb_explosion> bomb;
    Ref<GameObject> rope;  // a sprite `length` tall, centred on its object
    Ref<GameObject> spark;
    float length = 0.6f;

    void Awake() override;
    void LateUpdate() override;
    static void Describe(ClassBuilder<BombFuse>& c);

  private:
    float fullTime_ = 0;
};

}  // namespace pomki
