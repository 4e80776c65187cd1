#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "game/stage/stage_fixture.h"
#include "line/ui_power_ctrl.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"
#include "platform/ui/ui_image.h"
#include "save/save_data_manager.h"
#include "ui/ui_fader.h"

namespace pomki::test {
namespace {

using Kind = StageSettings::StageClearType;

class GameManagerTest : public StageTest {
  protected:
    void SetUp() override {
        // The starter stage: a flat ground at y = -8 and the table's default row.
        ASSERT_TRUE(Load("stage_27"));
        Frames(1);
    }
};

TEST_F(GameManagerTest, RecordsTheStageAndReadsItsRow) {
    EXPECT_EQ(SaveDataManager::GetCurrentStage(), 26);
    EXPECT_EQ(gm()->stageClearType, Kind::制限時間まで生き残る);
    EXPECT_FLOAT_EQ(gm()->deathTime, 10);
    EXPECT_EQ(gm()->gameState, GameState::WaitLinePaint);
}

TEST_F(GameManagerTest, StartsOnceAndTheFirstEndingWins) {
    int starts = 0, overs = 0, clears = 0;
    std::string message;
    gm()->gameStartMethod.Add([&] { ++starts; });
    gm()->gameOverMethod.Add([&](const std::string& m) {
        ++overs;
        message = m;
    });
    gm()->stageClearMethod.Add([&] { ++clears; });
    gm()->GameStart();
    gm()->GameStart();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(gm()->gameState, GameState::Started);
    EXPECT_FLOAT_EQ(world_->timeScale(), 1);
    gm()->GameOver("ならくへおちた");
    gm()->StageClear();
    gm()->GameOver("again");
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(message, "ならくへおちた");
    EXPECT_TRUE(GameManager::retried);
    EXPECT_EQ(SaveDataManager::GetClearStage(), 0) << "a loss saves no progress";
}

TEST_F(GameManagerTest, TimeLimitByClearKind) {
    struct Case {
        Kind kind;
        GameState end;
    };
    for (Case c : {Case{Kind::制限時間まで生き残る, GameState::StageClear},
                   Case{Kind::ひまわりの種集め, GameState::GameOver},
                   Case{Kind::制限時間を過ぎると失敗, GameState::GameOver}}) {
        ASSERT_TRUE(Load("stage_27"));
        Frames(1);
        int timeOvers = 0;
        std::string message;
        gm()->timeOverMethod.Add([&] { ++timeOvers; });
        gm()->gameOverMethod.Add([&](const std::string& m) { message = m; });
        gm()->stageClearType = c.kind;
        gm()->deathTime = 0.5f;
        gm()->GameStart();
        Frames(29);
        EXPECT_EQ(gm()->gameState, GameState::Started);
        Frames(2);
        EXPECT_EQ(timeOvers, 1);
        EXPECT_EQ(gm()->gameState, c.end);
        if (c.end == GameState::GameOver) {
            EXPECT_EQ(message, "たいむおーばー");
        }
    }
}

TEST_F(GameManagerTest, ZeroTimeLimitEndsInsideGameStart) {
    gm()->deathTime = 0;
    gm()->GameStart();
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
    EXPECT_FLOAT_EQ(world_->timeScale(), 1);
}

TEST_F(GameManagerTest, StoppedTimeLimitResumesWhereItStopped) {
    gm()->GameStart();
    Frames(30);
    gm()->StopTimeLimit();
    float held = gm()->currentTime;
    Frames(60);
    EXPECT_FLOAT_EQ(gm()->currentTime, held);
    gm()->StartTimeLimit();
    Frames(30);
    EXPECT_NEAR(gm()->currentTime, held + 31 / 60.0f, 1e-4);
}

TEST_F(GameManagerTest, ClearSavesProgressAndGoesToTheResultScreen) {
    // The clear's screenshot is a picture.
    SetDrawing(true);
    world_->FindObjectOfType<UIPowerCtrl>()->SetValue(50);  // two hearts left
    gm()->GameStart();
    Frames(3);
    EXPECT_EQ(gm()->clearHeart, 2);
    gm()->StageClear();
    EXPECT_EQ(SaveDataManager::GetCurrentClearStage(), 26);
    EXPECT_EQ(SaveDataManager::GetClearStage(), 27);
    EXPECT_EQ(SaveDataManager::GetGotSeedsInStage(26), 2);
    EXPECT_EQ(SaveDataManager::GetCurrentGotSeeds(), 2);
    // Written in the background; headless it is there this many frames after the clear.
    Frames(RenderSystem::kHeadlessPictureFrames);
    EXPECT_TRUE(std::filesystem::exists(world_->settings().dataDir / "stage_27.png"))
        << "the stage screenshot";
    // Result 0.5 + 0.5 + 1 s after the clear (the wait for the movie is cut
    // short when nothing records).
    Frames(89 - RenderSystem::kHeadlessPictureFrames);
    EXPECT_EQ(world_->activeScene().name(), "stage_27") << "1.48 s after the clear";
    Frames(40);
    EXPECT_EQ(world_->activeScene().name(), "Result");
}

TEST_F(GameManagerTest, LossReloadsTheStageAfterThreeSeconds) {
    gm()->GameStart();
    gm()->GameOver("x");
    Frames(170);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    Frames(20);
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(gm()->gameState, GameState::WaitLinePaint) << "a fresh controller after the reload";
    EXPECT_FALSE(GameManager::retried) << "cleared by the stage-end routine before the reload";
}

// The game-over fade darkens the screen in one go, though the stage-end
// routine asks for a fade of its own half a second in.
TEST_F(GameManagerTest, TheGameOverFadeNeverClearsOnItsWayToDark) {
    UIImage* fader = world_->FindObjectOfType<UIFader>()->GetComponent<UIImage>();
    ASSERT_NE(fader, nullptr);
    gm()->GameStart();
    Frames(60);  // the stage's own fade-in is over
    gm()->GameOver("x");
    float darkest = 0;
    for (int frame = 0; frame < 175; ++frame) {
        Frames(1);
        float alpha = fader->color.a;
        EXPECT_GE(alpha, darkest - 1e-6f) << "frame " << frame << " after the game over";
        darkest = std::max(darkest, alpha);
    }
    EXPECT_FLOAT_EQ(darkest, 1.0f) << "dark before the reload";
}

// A "Pomki" part leaving a timed goal before play (the ragdoll settling in
// its pose) resumes the time limit; it must not run until play starts.
TEST_F(GameManagerTest, TheTimeLimitStartsOnlyWithPlay) {
    gm()->StopTimeLimit();
    gm()->StartTimeLimit();
    Frames(30);
    EXPECT_EQ(gm()->currentTime, 0.0f);
    gm()->GameStart();  // its first step counts at once
    Frames(30);
    EXPECT_NEAR(gm()->currentTime, 31 / 60.0f, 1e-4f);
}

TEST_F(GameManagerTest, BackKeyGoesHomeInAnyState) {
    Play({{1, "key escape"}}, 40);
    EXPECT_EQ(world_->activeScene().name(), "Home");
}

}  // namespace
}  // namespace pomki::test
