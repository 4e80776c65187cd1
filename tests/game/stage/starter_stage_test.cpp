#include <gmock/gmock.h>

#include "game/stage/stage_fixture.h"
#include "line/line_parent.h"
#include "platform/physics2d/rigidbody2d.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

class StarterStageTest : public StageTest {};

// The starter scene drops two rocks at play start: a line under them carries
// and wears under them, and surviving the ten-second limit clears the stage.
// It is in no stage list, so it reads no row and keeps no progress.
TEST_F(StarterStageTest, ALineCarriesTheRocksAndTheTimeLimitClears) {
    ASSERT_TRUE(Load("StarterStage"));
    Frames(1);
    EXPECT_EQ(SaveDataManager::GetCurrentStage(), -1);
    GameObject* rock = world_->Find("RockLeft");
    float before = rock->transform().position().y;
    Frames(30);
    EXPECT_FLOAT_EQ(rock->transform().position().y, before) << "held still until play starts";
    Frames(30);  // long enough for the held bodies to fall asleep

    Play(Stroke(-3, -6, 3, -6, 12), 16);
    ASSERT_EQ(gm()->gameState, GameState::Started);
    Play({}, 4 * 60);
    auto lines = world_->FindObjectsOfType<LineParent>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0]->HP, lines[0]->MaxHP) << "the rocks wear the line";
    EXPECT_GT(rock->transform().position().y, lines[0]->transform().position().y)
        << "resting on it";

    Play({}, 7 * 60);
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
    EXPECT_EQ(gm()->clearHeart, 3) << "six units of power spent: three hearts";
    EXPECT_EQ(SaveDataManager::GetClearStage(), 0) << "no stage number, no progress";
}

}  // namespace
}  // namespace pomki::test
