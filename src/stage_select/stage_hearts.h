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

// A gate of hearts: the first stage of a run of stages that ask for `need` hearts.
struct HeartsGate {
    int stageNumber = 0;
    int32_t need = 0;
};
// The gate of stage `stageNumber` when it asks for hearts, else of the first later one that
// does (the first group asks for none: "0/0" would tell a new player nothing); the last row's
// when none after it does. Nothing when `stageNumber` is not in the table.
std::optional<HeartsGate> NextHeartsGate(int stageNumber);
// The gate the hearts counter shows ("held/need"): from the stage ten past the progress
// ("ClearStage"), or the progress itself once that would reach 100. The result screen's hint
// names the same gate, so the two never disagree.
std::optional<HeartsGate> CounterHeartsGate();

}  // namespace pomki
