#pragma once

#include "platform/content/yaml_fwd.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/load_context.h"

namespace pomki {

// The authored stage table: row i describes stage number i (the stage's index
// in the scene-name list). Loaded as the named resource
// "StageSetting/StageSettings"; nothing writes it while the game runs.
class StageSettings {
  public:
    // What reaching the time limit means for a stage.
    enum class StageClearType : int32_t {
        制限時間まで生き残る = 0,    // survive until the time limit: clears the stage
        ひまわりの種集め = 1,        // gather seeds: cleared by the goal; the limit fails it
        制限時間を過ぎると失敗 = 2,  // fail once the time limit passes
    };

    struct Param {
        int32_t id = 0;
        std::string sceneName;
        int32_t stageClearType = 0;  // a code 1, 2 or 3, one above the clear kind
        float deathTime = 10;
        float usedPower = 1;
        float MaxHP = 4000;
        float rockDamageRatio = 1;
        int32_t needHertNum = 0;

        StageClearType GetClearType() const;
    };

    std::vector<Param> param;

    // Clear-kind codes of the table to clear kinds: 1, 2, 3 → 0, 1, 2.
    static const std::map<int32_t, StageClearType> ResolverStageClearType;

    static std::shared_ptr<StageSettings> Create() { return std::make_shared<StageSettings>(); }

    // Whether row `row` is the finale's, "stage_ending": going on from it leads home.
    bool IsEndingRow(int row) const;

    // Reads "param: [{id, sceneName, stageClearType, ...}]" and checks every
    // row against the scene-name list: a code other than 1, 2 or 3, a scene name
    // that differs from the list entry at its index, or a row count that differs
    // from the list is refused with the file, the row and the reason.
    static std::shared_ptr<const StageSettings> FromYaml(const YAML::Node& node, LoadContext& ctx);
    // The shared table of the running game's content; throws LoadError.
    static std::shared_ptr<const StageSettings> Load();
    // Load, or null with the load error in the log.
    static std::shared_ptr<const StageSettings> LoadOrLog();
    // Has the scene of row `row` parsed ahead, for a button that may open it next (a stage's
    // card, the result's next and retry); a row outside the table does nothing.
    static void PrefetchRow(int row);
};

// The authored scene-name list: entry i is the scene of stage number i.
// Loaded as "StageSetting/SceneNameMapping"; every entry must name a scene of
// the content folder.
class SceneNameMapping {
  public:
    std::vector<std::string> sceneNames;

    static std::shared_ptr<SceneNameMapping> Create() {
        return std::make_shared<SceneNameMapping>();
    }
    static std::shared_ptr<const SceneNameMapping> FromYaml(const YAML::Node& node,
                                                            LoadContext& ctx);
    static std::shared_ptr<const SceneNameMapping> Load();
    // Load, or null with the load error in the log.
    static std::shared_ptr<const SceneNameMapping> LoadOrLog();

    // The stage number of a scene: its index in the list, or -1.
    int StageNumberOf(const std::string& sceneName) const;
};

inline constexpr const char* kStageSettingsResource = "StageSetting/StageSettings";
inline constexpr const char* kSceneNameMappingResource = "StageSetting/SceneNameMapping";

}  // namespace pomki
