/*
 * Opens select screens built from scene text over a real save store and checks what each stage
 * button makes of the saved hearts: whether it is open, which heart icons show and what it logs.
 * Hearts are saved before the screen opens, because the buttons are checked right after its first
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/stage_select/stage_button_yaml.h"
#include "game/stage_select/stage_select_fixture.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "stage_select/stage_select_stage_btn.h"

namespace pomki::test {
namespace {

// Both halves must hold: these buttons are authored not interactable with LOCK shown, so a
// component that changes only one of them still counts as closed.
bool IsOpen(const StageSelect_StageBTN& b) {
    return b.Stage_BTN->interactable && !b.LOCK->activeSelf();
}

// Which of the three heart icons show, as "110".
std::string Icons(const StageSelect_StageBTN& b) {
    std::string s;
    for (const Ref<GameObject>* icon : {&b.Gained_Heart1, &b.Gained_Heart2, &b.Gained_Heart3})
        s += (*icon)->activeSelf() ? '1' : '0';
    return s;
}

TEST_F(StageSelectTest, FreshSaveOpensOnlyTheFirstStageOfEachTen) {
    std::string buttons;
    for (int i = 1; i <= 50; ++i)
        buttons += StageButtonYaml("Stage_" + std::to_string(i), false, i);
    Open(ContentYaml(buttons));
    auto all = All<StageSelect_StageBTN>();
    ASSERT_EQ(all.size(), 50u);
    for (StageSelect_StageBTN* b : all) {
        // Stages 1, 11, 21, 31 and 41 leave a remainder of 1, so exactly five of the fifty are
        // expected open.
        EXPECT_EQ(IsOpen(*b), b->stageIndex % 10 == 1) << "stage " << b->stageIndex;
        EXPECT_EQ(Icons(*b), "000") << "stage " << b->stageIndex;
        EXPECT_FALSE(b->UNLOCK->activeSelf()) << "the unlock look is left as authored";
    }
}

struct StageCase {
    const char* what;
    int stageIndex;
    int previousBest;  // best hearts of the stage before
    int ownBest;
    bool open;
    const char* icons;
};

TEST_F(StageSelectTest, StageOpensOnceTheOneBeforeIsCleared) {
    const StageCase cases[] = {
        {"stage 4 never cleared", 5, 0, 0, false, "000"},
        {"stage 4 cleared with one heart", 5, 1, 0, true, "000"},
        {"stage 4 cleared, stage 5 with two", 5, 3, 2, true, "110"},
        {"locked still shows its own hearts", 20, 0, 3, false, "111"},
        {"first of the group, nothing before cleared", 11, 0, 0, true, "000"},
        {"the very first stage", 1, 0, 1, true, "100"},
    };
    for (const StageCase& c : cases) {
        FreshSave();
        // stageIndex counts from 1 but Best counts from 0: for stage 5 its own hearts go to number
        // 4 and those of the stage before to number 3. The guard keeps stage 1 from writing to
        // number -1.
        if (c.previousBest > 0 && c.stageIndex >= 2) Best(c.stageIndex - 2, c.previousBest);
        if (c.ownBest > 0) Best(c.stageIndex - 1, c.ownBest);
        // Capturing has to start before Open, because the buttons log while the screen opens.
        LogCapture log;
        Open(ContentYaml(
            StageButtonYaml("Stage_" + std::to_string(c.stageIndex), false, c.stageIndex)));
        auto all = All<StageSelect_StageBTN>();
        ASSERT_EQ(all.size(), 1u) << c.what;
        const StageSelect_StageBTN& b = *all[0];
        EXPECT_EQ(IsOpen(b), c.open) << c.what;
        EXPECT_EQ(Icons(b), c.icons) << c.what;
        EXPECT_EQ(b.Gained_Heart_Count, c.ownBest) << c.what;
        EXPECT_EQ(b.Gained_Heart_Count_prev, c.stageIndex >= 2 ? c.previousBest : 0) << c.what;
        // The two debug lines: the stage and its hearts, then the hearts of the one before.
        std::vector<std::string> lines;
        for (const auto& line : log.lines()) lines.push_back(line.text);
        // For stage 5 with two hearts after a stage with three, this looks for "5=2" followed
        // directly by "3".
        const std::string head = std::to_string(c.stageIndex) + "=" + std::to_string(c.ownBest);
        auto first = std::find(lines.begin(), lines.end(), head);
        ASSERT_NE(first, lines.end()) << c.what;
        ASSERT_NE(first + 1, lines.end()) << c.what;
        EXPECT_EQ(*(first + 1), std::to_string(b.Gained_Heart_Count_prev)) << c.what;
    }
}

}  // namespace
}  // namespace pomki::test
