#include "stage_select/stage_hearts.h"

#include "core/stage_settings.h"
#include "platform/content/load_error.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

std::shared_ptr<const StageSettings> Table() {
    try {
        return StageSettings::Load();
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<const SceneNameMapping> Names() {
    try {
        return SceneNameMapping::Load();
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace

std::optional<int32_t> NeedHeartsOfStage(int stageNumber) {
    std::shared_ptr<const StageSettings> table = Table();
    if (!table || stageNumber < 0 || stageNumber >= static_cast<int>(table->param.size()))
        return std::nullopt;
    return table->param[static_cast<size_t>(stageNumber)].needHertNum;
}

std::optional<int32_t> NeedHeartsOfScene(const std::string& sceneName) {
    std::shared_ptr<const SceneNameMapping> names = Names();
    if (!names) return std::nullopt;
    return NeedHeartsOfStage(names->StageNumberOf(sceneName));
}

}  // namespace pomki
