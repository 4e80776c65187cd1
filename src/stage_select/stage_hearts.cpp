#include "stage_select/stage_hearts.h"

#include "core/stage_settings.h"

namespace pomki {
std::optional<int32_t> NeedHeartsOfStage(int stageNumber) {
    std::shared_ptr<const StageSettings> table = StageSettings::LoadOrLog();
    if (!table || stageNumber < 0 || stageNumber >= static_cast<int>(table->param.size()))
        return std::nullopt;
    return table->param[static_cast<size_t>(stageNumber)].needHertNum;
}

std::optional<int32_t> NeedHeartsOfScene(const std::string& sceneName) {
    std::shared_ptr<const SceneNameMapping> names = SceneNameMapping::LoadOrLog();
    if (!names) return std::nullopt;
    return NeedHeartsOfStage(names->StageNumberOf(sceneName));
}

}  // namespace pomki
