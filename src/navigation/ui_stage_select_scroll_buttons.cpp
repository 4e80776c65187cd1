/*
 * Parses the text a button passes and hands the number to UILoadScene::LoadStage. Text that is not
 * a number, or a missing UILoadScene, ends in a warning and the scene stays.
 */
#include "navigation/ui_stage_select_scroll_buttons.h"

#include "platform/core/registry.h"

#include "navigation/decimal_text.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(UIStageSelectScrollButtons);

void UIStageSelectScrollButtons::Describe(ClassBuilder<UIStageSelectScrollButtons>& c) {
    c.Method("LoadSceneEach", &UIStageSelectScrollButtons::LoadSceneEach);
}

void UIStageSelectScrollButtons::OnEnable() {
    // This may find nothing; LoadSceneEach tests the reference on each call.
    _loadScene = GetComponent<UILoadScene>();
}

void UIStageSelectScrollButtons::LoadSceneEach(const std::string& text) {
    std::optional<int> stage = ParseDecimal(text);
    if (!stage) {
        Log::Warning("LoadSceneEach on \"" + gameObject()->path() + "\": \"" + text +
                     "\" is not a stage number");
        return;
    }
    if (!_loadScene) {
        Log::Warning("LoadSceneEach on \"" + gameObject()->path() + "\": no UILoadScene here");
        return;
    }
    // Passed on as shown: 11 stays 11 here, because LoadStage itself turns it into row 10 and
    // checks the range.
    _loadScene->LoadStage(*stage);
}

}  // namespace pomki
