#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Animator;
class LiquidEmitter;
class Rigidbody2D;

// A flying saucer. It waits still and empty until play starts; then its
// animation flies it, and the animation's events release its load, start its
// liquid and wake the walking machine it brought.
//
// The load rides the saucer as its child. Its bodies take no part in physics
// while carried (a body under a moving parent would fall away from it, or be
// dragged through what it passes); the release hands them back to physics,
// so the load falls from where the saucer let it go.
class UFO : public Component {
    POMKI_COMPONENT(UFO, Component)
  public:
    Ref<GameObject> Payload;
    Ref<Animator> enemy_animator;
    Ref<LiquidEmitter> _Liq;  // NOLINT(bugprone-reserved-identifier): the game's own name
    Ref<GameObject> tyrano;   // carries the stachoo_moving to wake

    void Awake() override;
    void GameStart();
    void WaitAndStart();
    void Liq_Start();
    void tyrano_on();
    static void Describe(ClassBuilder<UFO>& c);

  private:
    void Carry();
    std::vector<Ref<Rigidbody2D>> carried_;  // the load's bodies held out of physics
};

}  // namespace pomki
