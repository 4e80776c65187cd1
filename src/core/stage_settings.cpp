/*
 * Loads the stage table and the scene-name list from YAML and answers lookups in them. The two are
 * tied by position: row i must name the same scene as list entry i, because the stage controller
 * finds its row with the index that StageNumberOf returns. Reading the table therefore fetches the
 * list first, and reading the list checks its names against the scenes in the content folder. Load
 * lets a LoadError through, while LoadOrLog turns it into a log line and null, which callers have
 * to test for.
 */
#include "core/stage_settings.h"

#include <set>

#include "core/scene_names.h"
#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

const std::map<int32_t, StageSettings::StageClearType> StageSettings::ResolverStageClearType = {
    {1, StageClearType::制限時間まで生き残る},
    {2, StageClearType::ひまわりの種集め},
    {3, StageClearType::制限時間を過ぎると失敗},
};

// Goes through the map because codes and enum values differ by one: code 2 gives ひまわりの種集め, whose
// value is 1, so a plain cast would pick the wrong kind.
StageSettings::StageClearType StageSettings::Param::GetClearType() const {
    auto it = ResolverStageClearType.find(stageClearType);
    if (it != ResolverStageClearType.end()) return it->second;
    // Loaded tables never hold such a row; one made in code falls back to the first kind.
    Log::Error("stage row " + std::to_string(id) + " has no clear kind for code " +
               std::to_string(stageClearType));
    return StageClearType::制限時間まで生き残る;
}

// The bounds are tested before the row is read, so -1 or a row past the end is simply not the
// ending.
bool StageSettings::IsEndingRow(int row) const {
    return row >= 0 && row < static_cast<int>(param.size()) &&
           param[row].sceneName == SceneName::STAGE_ENDING;
}

namespace {

// A key the row leaves out keeps the default set in Param, for example 10 for deathTime. Looking
// it up on a const node does not add it.
template <class T>
void ReadKey(const YAML::Node& row, const char* key, T& out, LoadContext& ctx) {
    if (const YAML::Node n = row[key]) FieldCodec<T>::Read(n, out, ctx);
}

}  // namespace

std::shared_ptr<const StageSettings> StageSettings::FromYaml(const YAML::Node& node,
                                                             LoadContext& ctx) {
    const char* expected = "expected \"param:\" with a list of stage rows";
    if (!node.IsMap()) ctx.Fail(node, expected);  // a scalar has no keys to look up
    const YAML::Node rows = node["param"];
    if (!rows || !rows.IsSequence()) ctx.Fail(node, expected);
    if (!ctx.content()) ctx.Fail(node, "no content folder to check the rows against");
    std::shared_ptr<const SceneNameMapping> names =
        ctx.content()->Resource<SceneNameMapping>(kSceneNameMappingResource);

    static const std::set<std::string, std::less<>> keys = {
        "id",        "sceneName", "stageClearType",  "deathTime",
        "usedPower", "MaxHP",     "rockDamageRatio", "needHertNum"};
    auto table = std::make_shared<StageSettings>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const YAML::Node row = rows[i];
        std::string where = "row " + std::to_string(i) + ": ";
        if (!row.IsMap()) ctx.Fail(row, where + "expected a stage row");
        for (const auto& kv : row) {
            // Catches misspelled keys, which would otherwise be skipped and leave the default in
            // place without a word.
            if (!keys.contains(kv.first.Scalar()))
                ctx.Fail(kv.first, where + "unknown key \"" + kv.first.Scalar() + "\"");
        }
        Param p;
        ReadKey(row, "id", p.id, ctx);
        ReadKey(row, "sceneName", p.sceneName, ctx);
        ReadKey(row, "stageClearType", p.stageClearType, ctx);
        ReadKey(row, "deathTime", p.deathTime, ctx);
        ReadKey(row, "usedPower", p.usedPower, ctx);
        ReadKey(row, "MaxHP", p.MaxHP, ctx);
        ReadKey(row, "rockDamageRatio", p.rockDamageRatio, ctx);
        ReadKey(row, "needHertNum", p.needHertNum, ctx);
        // A row without the key still holds 0, which is no code, so it is refused too; the error
        // then points at the row, as there is no value to point at.
        if (!ResolverStageClearType.contains(p.stageClearType)) {
            ctx.Fail(row["stageClearType"] ? row["stageClearType"] : row,
                     where + "stageClearType must be 1, 2 or 3, not " +
                         std::to_string(p.stageClearType));
        }
        // Has to come before entry i is read below, which relies on Fail not returning.
        if (i >= names->sceneNames.size()) {
            ctx.Fail(row, where + "the scene-name list has no entry " + std::to_string(i));
        }
        if (p.sceneName != names->sceneNames[i]) {
            ctx.Fail(row["sceneName"] ? row["sceneName"] : row,
                     where + "sceneName \"" + p.sceneName +
                         "\" differs from the scene-name list entry \"" + names->sceneNames[i] +
                         "\"");
        }
        table->param.push_back(std::move(p));
    }
    // Extra rows have already failed in the loop, so this catches a table that is too short, such
    // as 49 rows against 50 names.
    if (table->param.size() != names->sceneNames.size()) {
        ctx.Fail(rows, "the table has " + std::to_string(table->param.size()) +
                           " rows but the scene-name list has " +
                           std::to_string(names->sceneNames.size()) + " entries");
    }
    return table;
}

std::shared_ptr<const SceneNameMapping> SceneNameMapping::FromYaml(const YAML::Node& node,
                                                                   LoadContext& ctx) {
    const char* expected = "expected \"sceneNames:\" with a list of scene names";
    if (!node.IsMap()) ctx.Fail(node, expected);
    const YAML::Node list = node["sceneNames"];
    if (!list || !list.IsSequence()) ctx.Fail(node, expected);
    auto mapping = std::make_shared<SceneNameMapping>();
    for (size_t i = 0; i < list.size(); ++i) {
        std::string name = codec::Scalar<std::string>(list[i], ctx, "a scene name");
        // Without a content folder the name cannot be checked, and it is refused with the same
        // message.
        if (!ctx.content() || !ctx.content()->HasScene(name)) {
            ctx.Fail(list[i], "entry " + std::to_string(i) + ": no scene \"" + name +
                                  "\" in the content folder");
        }
        mapping->sceneNames.push_back(std::move(name));
    }
    return mapping;
}

// Matches the whole name, case included, and returns the first hit, so a scene listed twice gets
// the lower number.
int SceneNameMapping::StageNumberOf(const std::string& sceneName) const {
    for (size_t i = 0; i < sceneNames.size(); ++i) {
        if (sceneNames[i] == sceneName) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const StageSettings> StageSettings::Load() {
    return World::Get().content()->Resource<StageSettings>(kStageSettingsResource);
}

std::shared_ptr<const SceneNameMapping> SceneNameMapping::Load() {
    return World::Get().content()->Resource<SceneNameMapping>(kSceneNameMappingResource);
}

namespace {
// Only LoadError is caught; any other exception goes through to the caller.
template <typename Table>
std::shared_ptr<const Table> LoggedLoad() {
    try {
        return Table::Load();
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}
}  // namespace

std::shared_ptr<const StageSettings> StageSettings::LoadOrLog() {
    return LoggedLoad<StageSettings>();
}

void StageSettings::PrefetchRow(int row) {
    std::shared_ptr<const StageSettings> table = LoadOrLog();
    // A failed load has been logged by now, so the prefetch is just left out.
    if (table && row >= 0 && row < static_cast<int>(table->param.size()))
        SceneManager::PrefetchScene(table->param[row].sceneName);
}

std::shared_ptr<const SceneNameMapping> SceneNameMapping::LoadOrLog() {
    return LoggedLoad<SceneNameMapping>();
}

}  // namespace pomki
