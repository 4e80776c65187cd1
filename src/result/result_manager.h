#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/ui/text.h"

namespace pomki {

// The balloons of the result screen, on the object named "ResultManager"
// (the next-stage button finds it by that name): a hint while the player
// holds fewer than 20 hearts, and "not enough hearts" when the next-stage
// button holds the player back. After the finale the next-stage button leads
// home, so its label says so.
class ResultManager : public Component {
    POMKI_COMPONENT(ResultManager, Component)
  public:
    int32_t CurrentStage = 0;  // the stage just cleared
    int32_t Total_Heart = 0;   // hearts held
    Ref<GameObject> Fukidasi_0_23;
    Ref<GameObject> Fukidasi_tarinai;
    Ref<Text> NextButtonLabel;                // the next-stage button's label
    std::string endingNextText = "ホームへ";  // its text when the finale was just cleared

    void Start() override;
    // Shows the hint balloon while fewer than 20 hearts are held.
    void Fukidasi();
    // Shows the balloon telling that the hearts are not enough.
    void Heart_tarinai();
    static void Describe(ClassBuilder<ResultManager>& c);
};

}  // namespace pomki
