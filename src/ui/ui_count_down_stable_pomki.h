#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"

namespace pomki {

class Animator;
class Text;

// The HUD countdown shown while the character stays in a timed goal: each
// showing counts `seconds`, ..., 1, 0 once a second with a pop of the number,
// then hides itself. Hiding it stops the count, so the next showing starts over.
class UICountDownStablePomki : public Component {
    POMKI_COMPONENT(UICountDownStablePomki, Component)
  public:
    int32_t seconds = 3;
    int32_t _currentSeconds = 0;
    Ref<Animator> _animator;
    Ref<Text> _text;
    Routine _CDroutine;  // NOLINT(bugprone-reserved-identifier): the game's own name

    // Takes the animator and the label of its own object (the HUD calls it
    // before hiding the widget).
    void Init();
    void OnEnable() override;
    void OnDisable() override;
    Routine CountDown();
    static void Describe(ClassBuilder<UICountDownStablePomki>& c);
};

}  // namespace pomki
