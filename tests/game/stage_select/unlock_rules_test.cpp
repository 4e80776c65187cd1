#include <gtest/gtest.h>

#include <string>

#include "game/stage_select/stage_button_yaml.h"
#include "game/stage_select/stage_select_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "stage_select/stage_select_btn.h"
#include "stage_select/stage_select_manager.h"
#include "stage_select/stage_select_on_off.h"

namespace pomki::test {
namespace {

// A group button "Group<first>" with its need and gained texts.
std::string GroupYaml(int first) {
    const std::string g = "Group" + std::to_string(first);
    std::string y = "  - name: " + g + "\n    components:\n";
    y += "      - {type: Button, interactable: false}\n";
    y += "      - {type: StageSelect_BTN, stageIndex: " + std::to_string(first);
    y += ", Need_Heart: " + g + "/Need, Stage_BTN: " + g + ", LOCK: " + g + "/LOCK";
    y += ", UNLOCK: " + g + "/UNLOCK, Gained_Heart: " + g + "/Gained}\n";
    y += R"(    children:
      - {name: Need, components: [{type: Text, text: "?"}]}
      - {name: LOCK}
      - {name: UNLOCK, active: false}
      - {name: Gained, components: [{type: Text, text: "?"}]}
)";
    return y;
}

// Group panels 0 to 9 (all authored hidden), the hearts lock over some stage
// buttons, and the group button of stages 11 to 20. In the game's table
// stages 11 to 20 need 20 hearts, 21 to 30 45, 31 to 40 75 and 41 to 50 105;
// the 40th stage is named stage_41 (there is no stage_40), and no row lies
// past the 50th.
std::string Screen() {
    std::string y =
        "  - name: Manager\n    components:\n      - type: StageSelectManager\n"
        "        stageSelects: [";
    for (int k = 0; k < 10; ++k) y += (k ? ", " : "") + std::string("Panel") + std::to_string(k);
    y += "]\n      - type: StageSelectOnOFF\n";
    for (int k = 0; k < 10; ++k) y += "  - {name: Panel" + std::to_string(k) + ", active: false}\n";
    y += ContentYaml(StageButtonYaml("Stage_1", true) + StageButtonYaml("Stage_12", true) +
                     StageButtonYaml("STAGE_20", true) + StageButtonYaml("Stage_40", true) +
                     StageButtonYaml("Credits", true));
    y += GroupYaml(11);
    return y;
}

struct HeldCase {
    int held;
    const char* panels;      // which of panels 0 to 9 are shown
    const char* stageLocks;  // per button under Content: 1 = still interactable
    bool groupOpen;
};

TEST_F(StageSelectTest, EachLockComparesHeldHeartsItsOwnWay) {
    // Panels, the hearts lock and the group button all open at the need: a
    // card that opens never leads to stages that stay locked.
    const HeldCase cases[] = {
        {0, "0000000000", "10011", false},  // stage_1 needs 0
        {19, "0000000000", "10011", false},
        {20, "0100000000", "11111", true},  // exactly the need of stages 11 to 20
        {44, "0100000000", "11111", true},
        {45, "0110000000", "11111", true},
        {75, "0111000000", "11111", true},   // stages 31 to 40, whose tenth is stage_41
        {106, "0111100000", "11111", true},  // no rows past the 50th: left hidden
    };
    for (const HeldCase& c : cases) {
        FreshSave();
        Hold(c.held);
        ASSERT_EQ(SaveDataManager::GetTotalSeeds(), c.held);
        Open(Screen());
        SCOPED_TRACE("held " + std::to_string(c.held));

        auto* manager = All<StageSelectManager>().at(0);
        std::string panels;
        for (const auto& panel : manager->stageSelects) panels += panel->activeSelf() ? '1' : '0';
        EXPECT_EQ(panels, c.panels);

        EXPECT_EQ(All<StageSelectOnOFF>().at(0)->totalHeartNum, c.held);
        std::string locks;
        for (GameObject* button : world_->Find("Content")->children())
            locks += button->GetComponent<Button>()->interactable ? '1' : '0';
        EXPECT_EQ(locks, c.stageLocks) << "Stage_1, Stage_12, STAGE_20, Stage_40, Credits";

        auto* group = All<StageSelect_BTN>().at(0);
        EXPECT_EQ(group->Need_Heart->GetComponent<Text>()->text, "20");
        EXPECT_EQ(group->Stage_BTN->interactable, c.groupOpen);
        EXPECT_EQ(group->LOCK->activeSelf(), !c.groupOpen);
        EXPECT_EQ(group->UNLOCK->activeSelf(), c.groupOpen);
    }
}

TEST_F(StageSelectTest, GroupButtonCountsTheHeartsOfItsTenStages) {
    FreshSave();
    Best(10, 3);  // stage 11
    Best(13, 2);  // stage 14
    Best(19, 1);  // stage 20
    Best(9, 3);   // stage 10 and stage 21 belong to the groups either side
    Best(20, 3);
    std::string groups;
    for (int first : {1, 11, 91}) groups += GroupYaml(first);
    Open(groups);
    auto text = [&](const std::string& path) {
        return world_->Find(path)->GetComponent<Text>()->text;
    };
    EXPECT_EQ(text("Group11/Gained"), "6/30");
    EXPECT_EQ(text("Group1/Gained"), "3/30");
    EXPECT_EQ(text("Group1/Need"), "0");
    EXPECT_EQ(text("Group11/Need"), "20");
    // Held 12 opens the first group but not the second.
    EXPECT_TRUE(world_->Find("Group1")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(world_->Find("Group11")->GetComponent<Button>()->interactable);
    // Stages 91 to 100 have no row: need and lock stay as authored, the count is still shown.
    EXPECT_EQ(text("Group91/Need"), "?");
    EXPECT_FALSE(world_->Find("Group91")->GetComponent<Button>()->interactable);
    EXPECT_EQ(text("Group91/Gained"), "0/30");
}

}  // namespace
}  // namespace pomki::test
