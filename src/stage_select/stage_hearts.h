#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pomki {

// The hearts a player must hold to go on to a stage (`needHertNum` of its
// row), by scene name through the scene-name list or by stage number. Nothing
// when the name or row is not in the tables, or they did not load: the select
// screens look up rows past the last stage (up to stage 100) and then leave
// what they would have changed as authored. Look groups up by number: the
// name list has no stage_40, so names and numbers part from there on.
std::optional<int32_t> NeedHeartsOfScene(const std::string& sceneName);
std::optional<int32_t> NeedHeartsOfStage(int stageNumber);

}  // namespace pomki
