#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/run_value.h"

namespace pomki {

// Tells the player, once, that the save was found damaged and the game starts afresh: the
// home screen shows its `panel` (a plain message with an OK button whose click calls Close)
// the first time it opens in a run whose store set a damaged save aside. The next start opens
// the fresh save, so nothing is shown again.
class SaveResetNotice : public Component {
    POMKI_COMPONENT(SaveResetNotice, Component)
  public:
    Ref<GameObject> panel;
    static inline RunValue<SaveResetNotice, bool> _shown;

    void Start() override;
    // Hides the message (the OK button).
    void Close();
    static void Describe(ClassBuilder<SaveResetNotice>& c);
};

}  // namespace pomki
