#include <gtest/gtest.h>

#include <string>

#include "game/navigation/navigation_fixture.h"
#include "line/ui_power_ctrl.h"
#include "platform/ui/text.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

// The result scene as shipped, over a real store.
class ResultScreenTest : public NavigationTest {
  protected:
    // Inactive objects too, found by their path from the scene root.
    bool Shown(const std::string& path) {
        GameObject* o = world_->activeScene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
    std::string Counter() { return world_->Find("HeartCounterText")->GetComponent<Text>()->text; }
};

// Save data as a clear of stage number `stage` leaves it, with `held` hearts in all.
void Cleared(int stage, int held) {
    SaveDataManager::DeleteAll();
    for (int s = 0, left = held; left > 0; ++s, left -= 3)
        SaveDataManager::SetGotSeedsInStage(s, left < 3 ? left : 3);
    SaveDataManager::SetCurrentStage(stage);
    SaveDataManager::SetCurrentClearStage(stage);
    SaveDataManager::SetClearStage(stage + 1);
    SaveDataManager::SetCurrentGotSeeds(3);
}

TEST_F(ResultScreenTest, ATwoHeartClearShowsItsTwoHeartsInTurn) {
    ASSERT_TRUE(Load("stage_4"));  // stage number 3
    Frames(1);
    world_->FindObjectOfType<UIPowerCtrl>()->SetValue(50);  // two hearts left
    gm()->GameStart();
    Frames(3);
    gm()->StageClear();
    for (int i = 0; i < 240 && scene() != "Result"; ++i) Frames(1);
    ASSERT_EQ(scene(), "Result") << "the clear goes on to the result by itself";

    Frames(1);
    EXPECT_FALSE(Shown("Canvas/Hearts/Heart1")) << "the hearts come one after another";
    Frames(125);  // past the closing event at two seconds
    for (const char* shown :
         {"Canvas/Hearts/Heart1", "Heart1_Emitter", "Canvas/Hearts/Heart2", "Heart2_Emitter"})
        EXPECT_TRUE(Shown(shown)) << shown;
    for (const char* hidden : {"Canvas/Hearts/Heart3", "Heart3_Emitter", "Heart_END"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(Counter(), "2/20") << "held, and what stage_14 asks for";
    EXPECT_TRUE(Shown("Canvas/Fukidasi_0_23")) << "the hint while fewer than 20 are held";
    EXPECT_FALSE(Shown("Canvas/Fukidasi_tarinai"));
}

// The hint balloon tells what helps now: the hearts the counter's gate still needs, and
// shorter lines after a clear short of three hearts.
TEST_F(ResultScreenTest, TheHintBalloonCountsTheHeartsTheNextGateNeeds) {
    struct Case {
        int stage;  // the stage number just cleared
        int held;
        int clearHearts;
        const char* hint;
    };
    for (const Case& c : {
             Case{3, 9, 3, "ステージ11まで あと11こ\nこのちょうしで つぎへ！"},
             Case{3, 7, 1, "ステージ11まで あと13こ\nせんを みじかく かこう"},
             Case{0, 2, 2, "ステージ11まで あと18こ\nせんを みじかく かこう"},
             // Past stage 11 the counter's gate is the group of 21-30 (45 hearts).
             Case{12, 19, 3, "ステージ21まで あと26こ\nこのちょうしで つぎへ！"},
         }) {
        Cleared(c.stage, c.held);
        SaveDataManager::SetCurrentGotSeeds(c.clearHearts);
        ASSERT_TRUE(Load("Result"));
        Frames(1);
        ASSERT_TRUE(Shown("Canvas/Fukidasi_0_23"));
        EXPECT_EQ(world_->activeScene()
                      .FindPath("Canvas/Fukidasi_0_23/Label")
                      ->GetComponent<Text>()
                      ->text,
                  c.hint)
            << "stage " << c.stage << ", " << c.held << " held, " << c.clearHearts << " won";
    }
}

TEST_F(ResultScreenTest, ButtonsAndTheBackKeyLeadOn) {
    struct Case {
        const char* what;
        int stage;  // the stage number just cleared
        int held;
        const char* press;  // a button, or the back key
        const char* counter;
        bool hint;
        const char* scene;
        bool notEnough;
    };
    for (const Case& c : {
             Case{"next", 3, 3, "NextButton", "3/20", true, "stage_5", false},
             Case{"replay", 3, 3, "RetryButton", "3/20", true, "stage_4", false},
             Case{"home", 3, 3, "HomeButton", "3/20", true, "Home", false},
             Case{"back key", 3, 3, nullptr, "3/20", true, "Home", false},
             Case{"next after the tenth stage, short of hearts", 9, 19, "NextButton", "19/20", true,
                  "Result", true},
             Case{"next after the tenth stage with the hearts", 9, 20, "NextButton", "20/20", false,
                  "stage_11", false},
         }) {
        Cleared(c.stage, c.held);
        ASSERT_TRUE(Load("Result"));
        Frames(1);
        EXPECT_EQ(Counter(), c.counter) << c.what;
        EXPECT_EQ(Shown("Canvas/Fukidasi_0_23"), c.hint) << c.what;
        if (c.press) {
            Play({{1, std::string("tap Canvas/") + c.press}}, 3);
        } else {
            BackKey();
            Frames(1);
        }
        EXPECT_EQ(scene(), c.scene) << c.what;
        if (scene() == "Result") {
            EXPECT_EQ(Shown("Canvas/Fukidasi_tarinai"), c.notEnough) << c.what;
        }
    }
}

}  // namespace
}  // namespace pomki::test
