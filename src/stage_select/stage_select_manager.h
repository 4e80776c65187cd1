#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The group panels of the stage-select screen. Panel k (1 to 9) comes on once
// the player holds more hearts than stage_(10k + 10) needs; panel 0 is always
// as authored. Decided once, when the screen opens.
class StageSelectManager : public Component {
    POMKI_COMPONENT(StageSelectManager, Component)
  public:
    std::vector<Ref<GameObject>> stageSelects = std::vector<Ref<GameObject>>(10);

    void Start() override;
    static void Describe(ClassBuilder<StageSelectManager>& c);
};

}  // namespace pomki
