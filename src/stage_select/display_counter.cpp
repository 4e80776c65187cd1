/*
 * Fills the counter text once, in Start, from the save data and the gate's need; it does not
 * follow later changes.
 */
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
    std::optional<HeartsGate> gate = CounterHeartsGate();
    Text* text = GetComponent<Text>();
    if (!gate || !text) return;  // past the last stage the authored text stays
    // With 12 held and 30 needed this reads "12/30".
    text->SetText(std::to_string(held) + "/" + std::to_string(gate->need));
}

}  // namespace pomki
