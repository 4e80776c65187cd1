#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/result/result_screen_yaml.h"
#include "game/scene_text.h"
#include "game/stage/stage_fixture.h"
#include "game/stage_select/stage_button_yaml.h"
#include "line/ui_power_ctrl.h"
#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "result/result_heart_gain.h"
#include "save/save_data_manager.h"
#include "stage_select/stage_select_stage_btn.h"

namespace pomki::test {
namespace {

// A real clear of stage_4 with two hearts, then the screens that follow it
// read what the clear saved.
class ClearToResultTest : public StageTest {
  protected:
    void ClearStage4WithTwoHearts() {
        ASSERT_TRUE(Load("stage_4"));
        Frames(1);
        world_->FindObjectOfType<UIPowerCtrl>()->SetValue(50);  // two hearts left
        gm()->GameStart();
        Frames(3);
        gm()->StageClear();
        ASSERT_EQ(gm()->clearHeart, 2);
    }
};

TEST_F(ClearToResultTest, ResultShowsTheClearAndStageFiveOpens) {
    ClearStage4WithTwoHearts();

    world_->ResetActiveScene("Result");
    AddSceneText(*world_, kResultScreenYaml);
    AddSceneText(*world_,
                 "objects:\n  - {name: HeartCounterText, components: [{type: Text, text: \"-\"}, "
                 "{type: DisplayCounter}]}\n");
    Frames(150);
    auto* gain = world_->FindObjectOfType<Result_HeartGain>();
    EXPECT_EQ(gain->Result_HeartCount, 2);
    EXPECT_TRUE(gain->Heart2->activeSelf());
    EXPECT_FALSE(gain->Heart3->activeSelf());
    EXPECT_FALSE(gain->Heart_END->activeSelf());
    // Progress 4 looks ten stages on, at stage_14.
    EXPECT_EQ(world_->Find("HeartCounterText")->GetComponent<Text>()->text, "2/20");

    world_->ResetActiveScene("StageSelect");
    AddSceneText(*world_, "objects:\n" + ContentYaml(StageButtonYaml("Stage_4", false, 4) +
                                                     StageButtonYaml("Stage_5", false, 5) +
                                                     StageButtonYaml("Stage_6", false, 6)));
    Frames(1);
    auto button = [&](const std::string& name) {
        return world_->Find("Content/" + name)->GetComponent<StageSelect_StageBTN>();
    };
    EXPECT_EQ(button("Stage_4")->Gained_Heart_Count, 2);
    EXPECT_TRUE(button("Stage_4")->Gained_Heart2->activeSelf());
    EXPECT_TRUE(button("Stage_5")->Stage_BTN->interactable);
    EXPECT_FALSE(button("Stage_5")->LOCK->activeSelf());
    EXPECT_FALSE(button("Stage_6")->Stage_BTN->interactable);
}

// The finale cleared by its solution: its result screen's next-stage button
// leads home, not into the finale again, and no hearts gate holds it (a
// fresh store holds only the finale's hearts).
TEST_F(ClearToResultTest, TheEndingsNextButtonLeadsHome) {
    ASSERT_TRUE(Load("stage_ending"));
    InputScript solution = InputScript::Load(std::filesystem::path(POMKI_CONTENT_DIR) /
                                             "solutions" / "stage_ending.txt");
    for (int i = 0; i < 60 * 20 && world_->activeScene().name() != "Result"; ++i) {
        solution.Feed(*world_);
        world_->Frame(1.0 / 60.0);
    }
    ASSERT_EQ(world_->activeScene().name(), "Result");
    Frames(150);  // the hearts have appeared
    EXPECT_EQ(world_->Find("Canvas/NextButton/Label")->GetComponent<Text>()->text, "ホームへ");
    world_->Find("NextButton")->GetComponent<Button>()->Click();
    Frames(2);
    EXPECT_EQ(world_->activeScene().name(), "Home");
}

// The real result screen after the last stages: only the finale's next-stage
// button says it leads home.
TEST_F(ClearToResultTest, TheNextButtonSaysHomeOnlyAfterTheEnding) {
    struct Case {
        int row;  // the stage just cleared
        const char* label;
    };
    for (Case c :
         {Case{4, "つぎのステージへ"}, Case{48, "つぎのステージへ"}, Case{49, "ホームへ"}}) {
        SaveDataManager::DeleteAll();
        SaveDataManager::SetCurrentStage(c.row);
        SaveDataManager::SetCurrentClearStage(c.row);
        SaveDataManager::SetGotSeedsInStage(c.row, 2);
        SaveDataManager::SetCurrentGotSeeds(2);
        ASSERT_TRUE(Load("Result"));
        Frames(2);
        EXPECT_EQ(world_->Find("Canvas/NextButton/Label")->GetComponent<Text>()->text, c.label)
            << "row " << c.row;
    }
}

}  // namespace
}  // namespace pomki::test
