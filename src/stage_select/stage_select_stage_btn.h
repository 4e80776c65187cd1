#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Button;

// One stage's button (`stageIndex` as the player counts, from 1): it opens
// once the stage before has been cleared (every clear is worth a heart), and
// the first stage of each ten is always open here (its group is gated by the
// group buttons). Shows the stage's best hearts as up to three icons.
class StageSelect_StageBTN : public Component {
    POMKI_COMPONENT(StageSelect_StageBTN, Component)
  public:
    int32_t stageIndex = 0;
    Ref<Button> Stage_BTN;
    Ref<GameObject> LOCK;
    Ref<GameObject> UNLOCK;  // decoration only; left as authored
    Ref<GameObject> Gained_Heart1;
    Ref<GameObject> Gained_Heart2;
    Ref<GameObject> Gained_Heart3;
    int32_t Gained_Heart_Count = 0;
    int32_t Gained_Heart_Count_prev = 0;

    void Start() override;
    static void Describe(ClassBuilder<StageSelect_StageBTN>& c);
};

}  // namespace pomki
