/*
 * Drives the navigation object's scene-changing calls and checks the scene that is active
 * afterwards. Progress comes from two places: the save data, which holds hearts and zero-based
 * stage rows, and the result screen's counter text, which LoadNextStage() reads. A row is one less
 * than the number in the scene name, so row 10 is stage_11, except that the last row, 49, is
 * stage_ending. A load takes effect in a later frame, so the tests run Frames() between the call
 * and the check. Refused loads leave the scene as it was and are recognised by their log text.
 */
#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "game/navigation/navigation_fixture.h"
#include "navigation/ui_stage_select_scroll_buttons.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/store/kv_store.h"
#include "platform/ui/text.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

// Stands in for the result screen's ResultManager: the same class name and
// operation, reached by name; not registered, so the real class may be linked too.
class FakeResultManager : public Component {
    POMKI_COMPONENT(FakeResultManager, Component)
  public:
    int balloons = 0;
    void Heart_tarinai() { ++balloons; }
    // Binds the method to the string that callers look it up by; renaming the C++ method alone
    // would not change that string.
    static void Describe(ClassBuilder<FakeResultManager>& c) {
        c.Method("Heart_tarinai", &FakeResultManager::Heart_tarinai);
    }
};
const ClassInfo& FakeResultManager::StaticClass() {
    static const ClassInfo info = ClassInfo::Make<FakeResultManager>("ResultManager");
    return info;
}

// Best hearts for stages 0, 1, ... until `total` is reached (three a stage).
void HoldHearts(int total) {
    // The last stage takes the remainder: 20 gives three hearts to stages 0 to 5 and two to stage
    // 6. The total may pass below zero, which ends the loop, and a total of 0 writes nothing.
    for (int stage = 0; total > 0; ++stage, total -= 3)
        SaveDataManager::SetGotSeedsInStage(stage, std::min(total, 3));
}

using LoadSceneTest = NavigationTest;

TEST_F(LoadSceneTest, StartContinuesFromTheLastClear) {
    struct Case {
        const char* what;
        int held;
        int lastCleared;
        const char* expect;
    };
    // The row after the last clear is opened if its hearts are held, otherwise the cleared row is
    // opened again. After row 9 the next is row 10, which needs 20: 21 held opens stage_11, 15
    // held falls back to stage_10.
    for (const Case& c : {
             Case{"fresh store", 0, 0, "stage_1"},
             Case{"after stage number 4, row 5 needs none", 3, 4, "stage_6"},
             Case{"after stage number 9, row 10 needs 20, 15 held", 15, 9, "stage_10"},
             Case{"after stage number 9, row 10 needs 20, 21 held", 21, 9, "stage_11"},
             Case{"after the last row", 150, 49, "stage_ending"},
         }) {
        // The cases share one store, so hearts and clears of the case before must go first.
        SaveDataManager::DeleteAll();
        HoldHearts(c.held);
        // Skipped for the fresh store, because writing 0 would record row 0, the first stage, as
        // cleared.
        if (c.held > 0) SaveDataManager::SetCurrentClearStage(c.lastCleared);
        OpenScene("Home")->LoadStart();
        Frames(1);
        EXPECT_EQ(scene(), c.expect) << c.what;
    }
}

TEST_F(LoadSceneTest, StartStaysOnARowTheTableLacks) {
    HoldHearts(3);
    SaveDataManager::SetCurrentClearStage(80);
    LogCapture log;
    OpenScene("Home")->LoadStart();
    Frames(2);
    EXPECT_EQ(scene(), "Home");
    EXPECT_TRUE(log.Contains("LoadStart: no stage row 81 (the stage table has 50 rows)"));
}

TEST_F(LoadSceneTest, NextStageBehindTheHeartsGate) {
    struct Case {
        const char* counter;
        int current;
        const char* from;
        const char* expect;
        int balloons;
        const char* says;
    };
    // Only the held half of the counter decides, against the next row's own need. With "44/75"
    // after row 19, row 20 needs 45, so the call is refused and the log shows 44 and 45 run
    // together as "4445"; "30/75" after row 9 passes because row 10 needs 20. From row 49 no gate
    // applies, and text that cannot be split into two numbers moves nothing.
    for (const Case& c : {
             Case{"18/20", 9, "Result", "Result", 1, "ハートが足りないよ！1820"},
             Case{"20/20", 9, "Result", "stage_11", 0, nullptr},
             Case{"0/20", 8, "Result", "stage_10", 0, nullptr},
             // Replaying stage 10 far into the game: the counter shows the need
             // of ten stages on, the gate is stage 11's own.
             Case{"30/75", 9, "Result", "stage_11", 0, nullptr},
             Case{"44/75", 19, "Result", "Result", 1, "ハートが足りないよ！4445"},
             Case{"105/105", 48, "Result", "stage_ending", 0, nullptr},
             // Going on from the finale leads home, whatever the hearts.
             Case{"105/105", 49, "Result", "Home", 0, nullptr},
             Case{"60/105", 49, "Result", "Home", 0, nullptr},
             Case{"105/105", 49, "stage_ending", "Home", 0, nullptr},
             Case{"3/20", 70, "Result", "Result", 0,
                  "LoadNextStage: no stage row 71 (the stage table has 50 rows)"},
             Case{"18 of 20", 3, "Result", "Result", 0, "does not read as held/needed"},
         }) {
        // Has to come before the counter and the manager are created, since it replaces the active
        // scene they live in.
        UILoadScene* nav = OpenScene(c.from);
        world_->CreateObject("HeartCounterText")->AddComponent<Text>()->text = c.counter;
        auto* result = world_->CreateObject("ResultManager")->AddComponent<FakeResultManager>();
        Ref<FakeResultManager> resultRef = result;
        SaveDataManager::SetCurrentStage(c.current);
        LogCapture log;
        nav->LoadNextStage();
        // Read before the next frame, because a successful load takes the manager away with its
        // scene. The Ref covers the case where it is already gone.
        EXPECT_EQ(resultRef ? resultRef->balloons : 0, c.balloons) << c.counter;
        Frames(1);
        EXPECT_EQ(scene(), c.expect) << c.counter << " after stage number " << c.current;
        if (c.says) {
            EXPECT_TRUE(log.Contains(c.says)) << c.says;
        }
    }
}

TEST_F(LoadSceneTest, HeartsAreTheCounterPartsBetweenSlashes) {
    UILoadScene* nav = OpenScene("Result");
    EXPECT_TRUE(nav->LoadHeartsFromUI().empty()) << "no counter";
    world_->CreateObject("HeartCounterText")->AddComponent<Text>()->text = "12/45";
    EXPECT_THAT(nav->LoadHeartsFromUI(), ::testing::ElementsAre("12", "45"));
}

TEST_F(LoadSceneTest, StagesByShownNumberAndTheOneLastOpened) {
    struct Case {
        const char* what;
        std::function<void(UILoadScene&)> press;
        const char* expect;
        const char* says;
    };
    // LoadStage() and LoadSceneEach() take the shown number, while the save data holds the row:
    // LoadStage(3) looks up row 2, LoadStage(0) row -1 and LoadStage(51) row 50, both outside the
    // table's 0 to 49. LoadCurrentStage() with row 12 saved opens stage_13.
    std::vector<Case> cases = {
        {"LoadStage(3)", [](UILoadScene& n) { n.LoadStage(3); }, "stage_3", nullptr},
        {"LoadStage(0)", [](UILoadScene& n) { n.LoadStage(0); }, "StageSelect", "no stage row -1"},
        {"LoadStage(51)", [](UILoadScene& n) { n.LoadStage(51); }, "StageSelect",
         "no stage row 50 (the stage table has 50 rows)"},
        {"LoadCurrentStage",
         [](UILoadScene& n) {
             SaveDataManager::SetCurrentStage(12);
             n.LoadCurrentStage();
         },
         "stage_13", nullptr},
        {"LoadSceneEach(\"7\")",
         [](UILoadScene& n) {
             n.gameObject()->AddComponent<UIStageSelectScrollButtons>()->LoadSceneEach("7");
         },
         "stage_7", nullptr},
        {"LoadSceneEach(\"seven\")",
         [](UILoadScene& n) {
             n.gameObject()->AddComponent<UIStageSelectScrollButtons>()->LoadSceneEach("seven");
         },
         "StageSelect", "\"seven\" is not a stage number"},
    };
    for (const Case& c : cases) {
        UILoadScene* nav = OpenScene("StageSelect");
        LogCapture log;
        c.press(*nav);
        Frames(1);
        EXPECT_EQ(scene(), c.expect) << c.what;
        if (c.says) {
            EXPECT_TRUE(log.Contains(c.says)) << c.what;
        }
    }
}

TEST_F(LoadSceneTest, LoadSceneRemembersTheSceneLeft) {
    OpenScene("Home")->LoadScene("Option");
    Frames(1);
    EXPECT_EQ(scene(), "Option");
    EXPECT_EQ(EscapeManager::backSceneName.get(), "Home");
}

TEST_F(LoadSceneTest, LeavingARecordedStageEndsItsSaveRoutineWithTheScene) {
    FakeRecorder recorder;
    RecordingSdk::Install(&recorder);
    ASSERT_TRUE(Load("stage_1"));
    Frames(1);
    // Both flags are raised by hand after the stage has run a frame, which puts it in the state of
    // a retried attempt still being recorded.
    recorder.recording = true;
    GameManager::retried = true;
    AddNavigation()->LoadScene("Home");
    // Runs well past the half second after which a surviving routine would have stopped the
    // recorder.
    Frames(60);
    EXPECT_EQ(scene(), "Home");
    EXPECT_EQ(EscapeManager::backSceneName.get(), "stage_1");
    // The routine went with the stage before its first half second: nothing was stopped.
    EXPECT_TRUE(recorder.recording);
    EXPECT_FALSE(GameManager::retried) << "a stage left for home is no retry of the next one";
}

TEST_F(LoadSceneTest, DebugClearWipesTheStore) {
    HoldHearts(9);
    SaveDataManager::SetOnBGM(false);
    // A key that SaveDataManager does not write shows that the whole store is emptied, not just
    // the game's own entries.
    world_->store().SetInt("SomethingElse", 4);
    OpenScene("Home")->DebugClear();
    EXPECT_EQ(SaveDataManager::GetTotalSeeds(), 0);
    EXPECT_TRUE(SaveDataManager::GetOnBGM());
    EXPECT_FALSE(world_->store().GetInt("SomethingElse"));
}

TEST_F(LoadSceneTest, TheMakersPageComesFromTheBuildSettings) {
    LogCapture log;
    OpenScene("Home")->PomkiTwitter();
    EXPECT_TRUE(log.Contains("headless: would open https://x.com/pomki_game in the browser"));
}

}  // namespace
}  // namespace pomki::test
