/*
 * Composes the hint from the hearts held, the next gate and the last clear, and writes it once, in
 * Start, into the Text beside it. HintText works from its arguments alone.
 */
#include "result/result_hint.h"

#include "platform/core/registry.h"

#include "platform/ui/text.h"
#include "save/save_data_manager.h"
#include "stage_select/stage_hearts.h"

namespace pomki {

POMKI_REGISTER(ResultHint);

namespace {
constexpr int32_t kFullHearts = 3;
}  // namespace

// With held 17, gateStage 13, need 20 and clearHearts 2, the text says 3 more hearts until stage
// 13, then advises shorter lines.
std::string ResultHint::HintText(int32_t held, int gateStage, int32_t need, int32_t clearHearts) {
    const std::string stage = "ステージ" + std::to_string(gateStage);
    if (held >= need) return stage + "へ いけるよ！\nこのちょうしで つぎへ！";
    const std::string toGo = stage + "まで あと" + std::to_string(need - held) + "こ";
    return toGo +
           (clearHearts < kFullHearts ? "\nせんを みじかく かこう" : "\nこのちょうしで つぎへ！");
}

void ResultHint::Start() {
    Text* text = GetComponent<Text>();
    std::optional<HeartsGate> gate = CounterHeartsGate();
    if (!text || !gate) return;  // no table: the authored words stay
    // The gate's stageNumber is one lower than the number shown to the player, hence the + 1.
    text->SetText(HintText(SaveDataManager::GetTotalSeeds(), gate->stageNumber + 1, gate->need,
                           SaveDataManager::GetCurrentGotSeeds()));
}

}  // namespace pomki
