#pragma once

#include <cstdint>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// A form of the character with hit points, a run flag for its animation and a death
// event list; scenes wire damage and running to it. A scene holds at most one, found
// through Instance().
class PlayerCharacter : public Component {
    POMKI_COMPONENT(PlayerCharacter, Component)
  public:
    Ref<Animator> _animator;
    int32_t _animParam_Run = Animator::StringToHash("Run");
    int32_t MaxHP = 10;
    int32_t HP = 10;  // may go below 0
    EventList deadEvent;

    // The scene's character, looked up again once the one found before is gone; none
    // (with an error line) when the scene has none.
    static PlayerCharacter* Instance();

    void Run(bool value);
    void TakeDamage(int dmg);
    void Dead();

    void Awake() override;
    static void Describe(ClassBuilder<PlayerCharacter>& c);
};

}  // namespace pomki
