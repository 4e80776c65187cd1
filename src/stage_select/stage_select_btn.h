#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Button;

// A group button of the stage-select screen, for the ten stages from
// `stageIndex` (as the player counts, from 1). It opens once the player holds
// at least the hearts its first stage needs, shows that need, and shows the
// hearts won in its ten stages out of 30.
class StageSelect_BTN : public Component {
    POMKI_COMPONENT(StageSelect_BTN, Component)
  public:
    int32_t stageIndex = 0;
    Ref<GameObject> Need_Heart;  // with a Text
    Ref<Button> Stage_BTN;
    Ref<GameObject> LOCK;
    Ref<GameObject> UNLOCK;
    Ref<GameObject> Gained_Heart;  // with a Text
    int32_t Gained_Heart_Count = 0;

    void Start() override;
    static void Describe(ClassBuilder<StageSelect_BTN>& c);
};

}  // namespace pomki
