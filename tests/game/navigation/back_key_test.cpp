/*
 * Presses the back key in small scenes built by the fixture and checks which scene is active a
 * frame later, or whether the quit dialog was raised. Asking and answering fall in different
 * frames: a press or QuitGame() queues the dialog, and the next frame settles it.
 */
#include <gmock/gmock.h>

#include "game/navigation/navigation_fixture.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

using BackKeyTest = NavigationTest;

TEST_F(BackKeyTest, MenuScreensGoHome) {
    for (const char* from : {"StageSelect", "Result", "Option"}) {
        // Set on every pass to a name other than Home, so arriving at Home cannot come from this
        // value.
        EscapeManager::backSceneName = "stage_3";  // these screens ignore it
        OpenScene(from);
        BackKey();
        EXPECT_EQ(scene(), "Home") << from;
    }
}

TEST_F(BackKeyTest, OtherScenesGoBackWhereLoadSceneCameFromAndHomeAsksToQuit) {
    OpenScene("Home")->LoadScene("Sample");
    Frames(1);
    ASSERT_EQ(scene(), "Sample");
    AddNavigation();
    BackKey();
    EXPECT_EQ(scene(), "Home");
    EXPECT_EQ(EscapeManager::backSceneName.get(), "Sample") << "going back is a LoadScene too";

    // The home scene carries its own navigation object.
    LogCapture log;
    BackKey();
    EXPECT_EQ(native().pendingDialogs(), 1u);
    Frames(1);
    EXPECT_TRUE(
        log.Contains("dialog \"ゲームを終了しますか？\" [Yes / No]: no scripted answer, No"));
    EXPECT_EQ(scene(), "Home");
    EXPECT_FALSE(world_->quitRequested());
}

TEST_F(BackKeyTest, NothingWithoutABackTargetAndOnlyInTheFrameTheKeyGoesDown) {
    // OpenScene() resets the scene without LoadScene(), so no back target is recorded.
    OpenScene("Sample");
    BackKey();
    EXPECT_EQ(scene(), "Sample");
    EXPECT_EQ(native().pendingDialogs(), 0u);
    OpenScene("Home");
    Frames(3);
    EXPECT_EQ(native().pendingDialogs(), 0u) << "no key, no dialog";
}

TEST_F(BackKeyTest, QuitDialogYesQuitsAndNoKeepsRunning) {
    // No comes first: both passes share one world, where a quit already requested could hide a
    // wrong result.
    for (bool yes : {false, true}) {
        native().ScriptAnswer(yes);
        OpenScene("Home")->QuitGame();
        Frames(1);
        EXPECT_EQ(world_->quitRequested(), yes) << (yes ? "Yes" : "No");
        Frames(2);
        EXPECT_EQ(scene(), "Home");
    }
}

}  // namespace
}  // namespace pomki::test
