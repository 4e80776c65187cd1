#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The hearts of the clear just made, shown one after another by the result
// screen's animation, whose events call Heart1_Active, Heart2_Active,
// Heart3_Active and End_SE in turn. Each shows its heart and burst only when
// the clear won that many; the closing effect belongs to a three-heart clear.
// These are the clear's own hearts, also when the stage's best is higher.
class Result_HeartGain : public Component {
    POMKI_COMPONENT(Result_HeartGain, Component)
  public:
    int32_t Result_HeartCount = 3;
    Ref<GameObject> Heart1;  // the icons and their bursts are authored hidden
    Ref<GameObject> Heart2;
    Ref<GameObject> Heart3;
    Ref<GameObject> Heart1_Emitter;
    Ref<GameObject> Heart2_Emitter;
    Ref<GameObject> Heart3_Emitter;
    Ref<GameObject> Heart_END;

    void Start() override;
    void Heart1_Active();
    void Heart2_Active();
    void Heart3_Active();
    void End_SE();
    static void Describe(ClassBuilder<Result_HeartGain>& c);
};

}  // namespace pomki
