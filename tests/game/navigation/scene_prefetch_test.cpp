// The scenes code opens (a stage from its card, the result after a clear, the stage again from
// retry or the result, the next stage) are parsed ahead like the ones authored calls name, so the
// frame that opens them does not parse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "game/navigation/navigation_fixture.h"
#include "platform/content/content.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

class ScenePrefetchTest : public NavigationTest {
  protected:
    bool Fetched(const std::string& scene) const {
        const std::vector<std::string> wanted = world_->content()->PrefetchedScenes();
        return std::find(wanted.begin(), wanted.end(), scene) != wanted.end();
    }
};

TEST_F(ScenePrefetchTest, AnOpenCardsStageOnly) {
    ASSERT_TRUE(Load("StageSelect_1-10"));
    Frames(1);
    EXPECT_TRUE(Fetched("stage_1"));
    EXPECT_FALSE(Fetched("stage_2")) << "a fresh store keeps the second card shut";
}

TEST_F(ScenePrefetchTest, TheResultsStageAgainAndTheNext) {
    SaveDataManager::SetCurrentStage(3);  // stage_4 was just cleared
    ASSERT_TRUE(Load("Result"));
    EXPECT_FALSE(Fetched("stage_4")) << "not before the result starts";
    Frames(1);
    EXPECT_TRUE(Fetched("stage_4"));
    EXPECT_TRUE(Fetched("stage_5"));
    EXPECT_TRUE(Fetched("Home")) << "an authored call's scene stays";
}

TEST_F(ScenePrefetchTest, AClearsResultAndARetrysStage) {
    ASSERT_TRUE(Load("stage_4"));
    Frames(1);
    EXPECT_FALSE(Fetched("stage_4"));
    Play({{1, "tap BtnRetry/Canvas/Button"}}, 3);
    ASSERT_EQ(scene(), "stage_4");
    EXPECT_TRUE(Fetched("stage_4")) << "parsed while the retry fades out";

    ASSERT_TRUE(Load("stage_4"));
    Frames(1);
    GameManager* game = world_->FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(Fetched("Result"));
    game->gameState = GameState::Started;
    game->StageClear();
    EXPECT_TRUE(Fetched("Result"));
}

}  // namespace
}  // namespace pomki::test
