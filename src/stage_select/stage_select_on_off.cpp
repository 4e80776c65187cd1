/*
 * Locks the stage buttons whose need is above the hearts held. Awake stores the total and Start
 * then runs the pass, which looks up each button's need by its scene name.
 */
#include "stage_select/stage_select_on_off.h"

#include "platform/core/registry.h"

#include "platform/ui/button.h"
#include "save/save_data_manager.h"
#include "stage_select/stage_hearts.h"
#include "stage_select/stage_list.h"

namespace pomki {

POMKI_REGISTER(StageSelectOnOFF);

void StageSelectOnOFF::Describe(ClassBuilder<StageSelectOnOFF>& c) {
    c.Field("totalHeartNum", &StageSelectOnOFF::totalHeartNum)
        .Method("LoadButtonOnOff", &StageSelectOnOFF::LoadButtonOnOff);
}

void StageSelectOnOFF::Awake() {
    totalHeartNum = SaveDataManager::GetTotalSeeds();
}

void StageSelectOnOFF::Start() {
    LoadButtonOnOff();
}

void StageSelectOnOFF::LoadButtonOnOff() {
    for (GameObject* child : StageButtonsInContent()) {
        std::optional<int32_t> need = NeedHeartsOfScene(StageSceneNameOf(*child));
        // With a need of 12, holding 12 leaves the button alone and 11 turns it off; a scene with
        // no need is skipped too. Nothing here turns a button back on.
        if (!need || totalHeartNum >= *need) continue;  // open at the need, like its group card
        if (Button* button = child->GetComponent<Button>()) button->SetInteractable(false);
    }
}

}  // namespace pomki
