/*
 * Sets up one group card when it starts, from the saved hearts and the table of needs. Both are
 * asked by row, which counts from 0, while stageIndex counts from 1, hence the shift by one. The
 * card is only ever opened here: with too few hearts the lock, the button and the unlock mark stay
 * as authored.
 */
#include "stage_select/stage_select_btn.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "save/save_data_manager.h"
#include "stage_select/stage_hearts.h"

namespace pomki {

POMKI_REGISTER(StageSelect_BTN);

namespace {

// Does nothing when the reference is empty or its object has no Text, so a card may leave out
// either label.
void SetTextOf(const Ref<GameObject>& object, const std::string& value) {
    if (!object) return;
    if (Text* text = object->GetComponent<Text>()) text->SetText(value);
}

}  // namespace

void StageSelect_BTN::Describe(ClassBuilder<StageSelect_BTN>& c) {
    c.Field("stageIndex", &StageSelect_BTN::stageIndex)
        .Field("Need_Heart", &StageSelect_BTN::Need_Heart)
        .Field("Stage_BTN", &StageSelect_BTN::Stage_BTN)
        .Field("LOCK", &StageSelect_BTN::LOCK)
        .Field("UNLOCK", &StageSelect_BTN::UNLOCK)
        .Field("Gained_Heart", &StageSelect_BTN::Gained_Heart)
        .Field("Gained_Heart_Count", &StageSelect_BTN::Gained_Heart_Count);
}

void StageSelect_BTN::Start() {
    // A group past the last row of the table keeps its authored look.
    if (std::optional<int32_t> need = NeedHeartsOfStage(stageIndex - 1)) {
        SetTextOf(Need_Heart, std::to_string(*need));
        if (SaveDataManager::GetTotalSeeds() >= *need) {
            if (LOCK) LOCK->SetActive(false);
            if (Stage_BTN) Stage_BTN->SetInteractable(true);
            if (UNLOCK) UNLOCK->SetActive(true);
        }
    }
    // Ten rows, both ends included: stageIndex 11 adds up rows 10 to 19, at three hearts each for
    // the 30 in the label.
    for (int stage = stageIndex - 1; stage <= stageIndex + 8; ++stage)
        Gained_Heart_Count += SaveDataManager::GetGotSeedsInStage(stage);
    SetTextOf(Gained_Heart, std::to_string(Gained_Heart_Count) + "/30");
}

}  // namespace pomki
