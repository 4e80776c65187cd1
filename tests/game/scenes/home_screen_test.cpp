#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/navigation/navigation_fixture.h"
#include "platform/log/log.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

// The home scene as shipped, its buttons pressed with scripted taps.
class HomeScreenTest : public NavigationTest {
  protected:
    void Open() {
        ASSERT_TRUE(Load("Home"));
        Frames(1);
    }
    void Tap(const std::string& button) { Play({{1, "tap Canvas/" + button}}, 3); }
};

TEST_F(HomeScreenTest, ButtonsLeadIntoTheGame) {
    struct Case {
        const char* button;
        const char* scene;  // where the press leads
        const char* back;   // the back key's target afterwards
        const char* says;
    };
    for (const Case& c : {
             Case{"StartButton", "stage_1", "", nullptr},
             Case{"StageSelectButton", "StageSelect", "Home", nullptr},
             Case{"OptionButton", "Option", "Home", nullptr},
             Case{"TwitterButton", "Home", "", "headless: would open https://x.com/pomki_game"},
         }) {
        SaveDataManager::DeleteAll();  // a fresh store, in a game started afresh
        RestartGame();
        Open();
        LogCapture log;
        Tap(c.button);
        EXPECT_EQ(scene(), c.scene) << c.button;
        EXPECT_EQ(EscapeManager::backSceneName.get(), c.back) << c.button;
        if (c.says) {
            EXPECT_TRUE(log.Contains(c.says)) << c.button;
        }
    }
}

// Quitting from the home screen asks first, from the back key and the quit
// button alike; one answer per run, since a quit cannot be taken back.
class HomeQuitTest : public HomeScreenTest,
                     public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(HomeQuitTest, AsksAndQuitsOnlyOnYes) {
    const auto [byBackKey, yes] = GetParam();
    Open();
    native().ScriptAnswer(yes);
    LogCapture log;
    if (byBackKey) {
        BackKey();
    } else {
        Tap("QuitButton");
    }
    Frames(1);
    EXPECT_EQ(log.Count("dialog \"ゲームを終了しますか？\" [Yes / No]"), 1);
    EXPECT_EQ(world_->quitRequested(), yes);
    EXPECT_EQ(scene(), "Home");
}

INSTANTIATE_TEST_SUITE_P(BackKeyOrButton, HomeQuitTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

}  // namespace
}  // namespace pomki::test
