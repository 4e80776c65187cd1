/*
 * Sets up one stage card when it starts, from the hearts saved for its own stage and for the one
 * before. The two counts are read first, since the earlier stage's decides whether the card opens
 * and its own decides how many icons light up. Changes go one way: a card that stays closed and
 * icons not earned keep their authored state.
 */
#include "stage_select/stage_select_stage_btn.h"

#include "platform/core/registry.h"

#include <string>

#include "core/stage_settings.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "save/save_data_manager.h"

namespace pomki {

POMKI_REGISTER(StageSelect_StageBTN);

void StageSelect_StageBTN::Describe(ClassBuilder<StageSelect_StageBTN>& c) {
    c.Field("stageIndex", &StageSelect_StageBTN::stageIndex)
        .Field("Stage_BTN", &StageSelect_StageBTN::Stage_BTN)
        .Field("LOCK", &StageSelect_StageBTN::LOCK)
        .Field("UNLOCK", &StageSelect_StageBTN::UNLOCK)
        .Field("Gained_Heart1", &StageSelect_StageBTN::Gained_Heart1)
        .Field("Gained_Heart2", &StageSelect_StageBTN::Gained_Heart2)
        .Field("Gained_Heart3", &StageSelect_StageBTN::Gained_Heart3)
        .Field("Gained_Heart_Count", &StageSelect_StageBTN::Gained_Heart_Count)
        .Field("Gained_Heart_Count_prev", &StageSelect_StageBTN::Gained_Heart_Count_prev);
}

void StageSelect_StageBTN::Start() {
    Gained_Heart_Count = SaveDataManager::GetGotSeedsInStage(stageIndex - 1);
    // Stage 1 has no stage before it, and its row would be -1; the ten-stage rule below opens it
    // instead.
    if (stageIndex >= 2)
        Gained_Heart_Count_prev = SaveDataManager::GetGotSeedsInStage(stageIndex - 2);
    Log::Info(std::to_string(stageIndex) + "=" + std::to_string(Gained_Heart_Count));
    Log::Info(std::to_string(Gained_Heart_Count_prev));

    // Stage 21 opens whatever was won in 20, as 21 % 10 is 1; stage 22 needs at least one heart in
    // stage 21.
    if (Gained_Heart_Count_prev > 0 || stageIndex % 10 == 1) {
        if (LOCK) LOCK->SetActive(false);
        if (Stage_BTN) Stage_BTN->SetInteractable(true);
        StageSettings::PrefetchRow(stageIndex - 1);  // an open card: its stage may come next
    }
    const Ref<GameObject>* icons[] = {&Gained_Heart1, &Gained_Heart2, &Gained_Heart3};
    for (int i = 0; i < 3; ++i) {
        // Two hearts light icons 1 and 2; an empty icon reference is passed over.
        if (Gained_Heart_Count >= i + 1 && *icons[i]) (*icons[i])->SetActive(true);
    }
}

}  // namespace pomki
