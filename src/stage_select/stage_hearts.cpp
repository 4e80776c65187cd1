#include "stage_select/stage_hearts.h"

#include "core/stage_settings.h"
#include "save/save_data_manager.h"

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
    // The gate is the first stage of the run that asks for that many.
    while (gate.stageNumber > 0 && NeedHeartsOfStage(gate.stageNumber - 1) == gate.need)
        --gate.stageNumber;
    return gate;
}

std::optional<HeartsGate> CounterHeartsGate() {
    const int32_t progress = SaveDataManager::GetClearStage();
    const int32_t target = progress >= 90 ? progress : progress + 10;  // never past 99
    // By row, not by the name "stage_<target>": the list has no stage_40, so
    // from the 40th stage on the names run one ahead of the stage numbers.
    return NextHeartsGate(target - 1);
}

std::optional<int32_t> NeedHeartsOfScene(const std::string& sceneName) {
    std::shared_ptr<const SceneNameMapping> names = SceneNameMapping::LoadOrLog();
    if (!names) return std::nullopt;
    return NeedHeartsOfStage(names->StageNumberOf(sceneName));
}

}  // namespace pomki
