#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The hearts lock of the stage buttons under "Content": a button whose stage
// needs as many hearts as the player holds, or more, stops taking taps.
// Holding exactly the stage's need keeps it locked here.
class StageSelectOnOFF : public Component {
    POMKI_COMPONENT(StageSelectOnOFF, Component)
  public:
    int32_t totalHeartNum = 0;  // hearts held, read when the screen is built

    void Awake() override;
    void Start() override;
    // Applies the lock to every button; run once when the screen opens.
    void LoadButtonOnOff();
    static void Describe(ClassBuilder<StageSelectOnOFF>& c);
};

}  // namespace pomki
