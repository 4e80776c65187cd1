#include "stage_select/display_counter.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/ui/text.h"
#include "save/save_data_manager.h"
#include "stage_select/stage_hearts.h"

namespace pomki {

POMKI_REGISTER(DisplayCounter);

void DisplayCounter::Start() {
    const int32_t held = SaveDataManager::GetTotalSeeds();
    const int32_t progress = SaveDataManager::GetClearStage();
    const int32_t target = progress >= 90 ? progress : progress + 10;  // never past 99
    // By row, not by the name "stage_<target>": the list has no stage_40, so
    // from the 40th stage on the names run one ahead of the stage numbers.
    std::optional<HeartsGate> gate = NextHeartsGate(target - 1);
    Text* text = GetComponent<Text>();
    if (!gate || !text) return;  // past the last stage the authored text stays
    text->SetText(std::to_string(held) + "/" + std::to_string(gate->need));
}

}  // namespace pomki
