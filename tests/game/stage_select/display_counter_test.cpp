#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/stage_select/stage_select_fixture.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

// The hearts counter alone on a screen.
class CounterTest : public StageSelectTest {
  protected:
    // What the counter shows when the screen opens with this progress.
    std::string ShownAfter(int clearStage) {
        SaveDataManager::DebugSetClearStage(clearStage);
        Open(
            "  - {name: HeartCounterText, components: [{type: Text, text: \"-\"}, "
            "{type: DisplayCounter}]}\n");
        return world_->Find("HeartCounterText")->GetComponent<Text>()->text;
    }
};

TEST_F(CounterTest, CounterShowsHeldOverTheNeedTenStagesOn) {
    struct Case {
        int held, clearStage;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, "0/20"},        // a fresh store: stage_10 needs none, stage_11's gate
        {9, 3, "9/20"},        // stage_13
        {18, 10, "18/20"},     // stage_20
        {44, 20, "44/45"},     // stage_30
        {60, 30, "60/75"},     // the 40th stage, named stage_41: the list has no stage_40
        {120, 40, "120/105"},  // the 50th row, the ending
        {120, 45, "-"},        // no 55th row: the text stays as authored
    };
    for (const Case& c : cases) {
        FreshSave();
        Hold(c.held);
        EXPECT_EQ(ShownAfter(c.clearStage), c.shown) << "progress " << c.clearStage;
    }
}

// A table of a hundred stages, each needing 100 hearts more than its number.
class CounterTableTest : public CounterTest {
  protected:
    CounterTableTest() {
        content_ = dir_.path() / "content";
        std::filesystem::create_directories(content_ / "scenes");
        std::filesystem::create_directories(content_ / "StageSetting");
        std::string names = "sceneNames:\n", rows = "param:\n";
        for (int n = 1; n <= 100; ++n) {
            const std::string scene = "stage_" + std::to_string(n);
            std::ofstream(content_ / "scenes" / (scene + ".yaml")) << "objects: []\n";
            names += "  - " + scene + "\n";
            rows += "  - {id: " + std::to_string(n) + ", sceneName: " + scene +
                    ", stageClearType: 1, needHertNum: " + std::to_string(100 + n) + "}\n";
        }
        std::ofstream(content_ / "StageSetting" / "SceneNameMapping.yaml") << names;
        std::ofstream(content_ / "StageSetting" / "StageSettings.yaml") << rows;
        Restart();
    }
};

TEST_F(CounterTableTest, TargetStopsAtTheProgressOnceTenMoreWouldReach100) {
    struct Case {
        int clearStage;
        const char* shown;
    };
    const Case cases[] = {
        {10, "5/120"},  // stage_20
        {79, "5/189"},  // stage_89
        {89, "5/199"},  // stage_99
        {90, "5/190"},  // stage_90 itself: stage_100 is never looked up
        {95, "5/195"},  // stage_95
        {99, "5/199"},
    };
    for (const Case& c : cases) {
        FreshSave();
        Best(0, 3);
        Best(1, 2);
        EXPECT_EQ(ShownAfter(c.clearStage), c.shown) << "progress " << c.clearStage;
    }
}

}  // namespace
}  // namespace pomki::test
