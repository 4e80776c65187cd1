#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/run_value.h"

namespace pomki {

// The back key outside the stages (stages handle it in their controller).
// In the frame it goes down: on "Home" it asks whether to quit; on "Result",
// "Option" and "StageSelect" it goes home; elsewhere it goes back to the
// scene that UILoadScene::LoadScene last left, through the UILoadScene on the
// same object, or does nothing when there is none yet.
class EscapeManager : public Component {
    POMKI_COMPONENT(EscapeManager, Component)
  public:
    // The scene the last UILoadScene::LoadScene left; kept across scene loads.
    static inline RunValue<EscapeManager, std::string> backSceneName;

    void Update() override;
};

}  // namespace pomki
