#include "stage_select/stage_hearts.h"

#include "core/stage_settings.h"

namespace pomki {
std::optional<int32_t> NeedHeartsOfStage(int stageNumber) {
    std::shared_ptr<const StageSettings> table = StageSettings::LoadOrLog();
    if (!table || stageNumber < 0 || stageNumber >= static_cast<int>(table->param.size()))
        return std::nullopt;
    return table->param[static_cast<size_t>(stageNumber)].needHertNum;
}

std::optional<HeartsGate> NextHeartsGate(int stageNumber) {
    std::optional<int32_t> need = NeedHeartsOfStage(stageNumber);
    if (!need) return std::nullopt;
    HeartsGate gate{stageNumber, *need};
    while (gate.need <= 0) {
        std::optional<int32_t> later = NeedHeartsOfStage(gate.stageNumber + 1);
        if (!later) break;
        gate = {gate.stageNumber + 1, *later};
    }
    return gate;
}

std::optional<int32_t> NeedHeartsOfScene(const std::string& sceneName) {
    std::shared_ptr<const SceneNameMapping> names = SceneNameMapping::LoadOrLog();
    if (!names) return std::nullopt;
    return NeedHeartsOfStage(names->StageNumberOf(sceneName));
}

}  // namespace pomki
