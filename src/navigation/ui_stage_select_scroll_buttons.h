#pragma once

#include <string>

#include "navigation/ui_load_scene.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The stage buttons of the select screens: each passes its stage number as
// shown (from 1) as text to the UILoadScene on the same object.
class UIStageSelectScrollButtons : public Component {
    POMKI_COMPONENT(UIStageSelectScrollButtons, Component)
  public:
    Ref<UILoadScene> _loadScene;  // taken whenever the object is enabled

    void LoadSceneEach(const std::string& text);

    void OnEnable() override;
    static void Describe(ClassBuilder<UIStageSelectScrollButtons>& c);
};

}  // namespace pomki
