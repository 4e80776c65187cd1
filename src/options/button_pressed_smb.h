#pragma once

#include <string>

#include "platform/animation/state_machine_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The click sound of an animated button: when the Animator on the same object
// enters the state `stateName` (every state when empty), the sound manager
// plays the effect `clipName`. Scenes place it beside the Animator; it hooks
// itself to that state when it wakes.
class ButtonPressedSMB : public Component {
    POMKI_COMPONENT(ButtonPressedSMB, Component)
  public:
    std::string clipName;
    std::string stateName = "Pressed";

    void OnStateEnter(const AnimatorStateInfo& state);

    void Awake() override;
    static void Describe(ClassBuilder<ButtonPressedSMB>& c);
};

}  // namespace pomki
