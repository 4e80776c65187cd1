#include "stage_select/stage_select_manager.h"

#include "platform/core/registry.h"

#include <string>

#include "save/save_data_manager.h"
#include "stage_select/stage_hearts.h"

namespace pomki {

POMKI_REGISTER(StageSelectManager);

void StageSelectManager::Describe(ClassBuilder<StageSelectManager>& c) {
    c.Field("stageSelects", &StageSelectManager::stageSelects);
}

void StageSelectManager::Start() {
    const int32_t held = SaveDataManager::GetTotalSeeds();
    for (size_t k = 1; k <= 9 && k < stageSelects.size(); ++k) {
        // The group's tenth stage by row (the name list has no stage_40), and
        // open at the need, as the group's card opens.
        std::optional<int32_t> need = NeedHeartsOfStage(static_cast<int>(10 * k + 9));
        if (!need || held < *need) continue;
        if (GameObject* panel = stageSelects[k].get()) panel->SetActive(true);
    }
}

}  // namespace pomki
