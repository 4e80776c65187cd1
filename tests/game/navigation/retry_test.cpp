/*
 * Follows a retry from the button press through the fade to the reloaded stage, and checks what
 * the static GameManager::retried tells the next stage. SetUp() leaves stage_1 running, a recorder
 * that reports recording, and a button made from its template. The pressed button stops the
 * recording and reloads after the fade; RetryImmediately() does neither the fade nor the stop.
 * Since the flag outlives a scene, leaving for another one has to clear it.
 */
#include <gmock/gmock.h>

#include "game/navigation/navigation_fixture.h"
#include "navigation/ui_retry_button.h"
#include "platform/animation/animator.h"
#include "platform/content/content.h"
#include "ui/ui_fader.h"

namespace pomki::test {
namespace {

class RetryTest : public NavigationTest {
  protected:
    void SetUp() override {
        RecordingSdk::Install(&recorder_);
        ASSERT_TRUE(Load("stage_1"));
        Frames(1);
        recorder_.recording = true;
        button_ = GameObject::Instantiate(*world_->content()->LoadTemplate("BtnRetry"));
    }
    // The sign gives the direction and the size is one over the duration, so a 0.2 s fade out
    // reads -5.
    float FaderSpeed() {
        return world_->FindObjectOfType<UIFader>()->GetComponent<Animator>()->GetFloat("Speed");
    }

    FakeRecorder recorder_;
    // Belongs to the stage's scene, so its turning false is how the tests see that the scene was
    // really reloaded, although the name stays stage_1.
    Ref<GameObject> button_;
};

TEST_F(RetryTest, TheRetryButtonFadesOutAndReloadsAsARetry) {
    Ref<GameManager> before = GameManager::Instance();
    Play({{1, "tap BtnRetry(Clone)/Canvas/Button"}}, 2);  // clicked on release, frame 2
    EXPECT_EQ(recorder_.stops, 1) << "the attempt's recording is stopped first";
    EXPECT_TRUE(GameManager::retried);
    EXPECT_FLOAT_EQ(FaderSpeed(), -1 / 0.2f) << "fading out over 0.2 s";
    // At 60 frames a second 0.2 s is 12 frames, so the button must still exist 10 frames after the
    // press and be gone after 13.
    Frames(10);
    EXPECT_TRUE(button_) << "still the same stage 10 frames after the press";
    Frames(3);
    EXPECT_FALSE(button_) << "reloaded 0.2 s after the press";
    EXPECT_EQ(scene(), "stage_1");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(GameManager::Instance(), before.get());
    EXPECT_FALSE(world_->activeScene().FindPath("BtnHINT/GreyOut")->activeSelf())
        << "the reloaded stage knows it is a retry";
}

// A retried stage left by the player (back key, the HUD's home button) is
// over: the next stage entered starts afresh, with the hint greyed out and no
// replay panel.
TEST_F(RetryTest, AStageLeftAfterARetryMakesNoRetryOfTheNextOne) {
    for (const char* leave : {"back key", "home button"}) {
        ASSERT_TRUE(Load("stage_1"));
        Frames(1);
        GameObject::Instantiate(*world_->content()->LoadTemplate("BtnRetry"));
        // The press lands in frame 2 and the reload follows about 12 frames later, so 15 frames
        // reach into the reloaded stage.
        Play({{1, "tap BtnRetry(Clone)/Canvas/Button"}}, 15);
        ASSERT_EQ(scene(), "stage_1");
        ASSERT_TRUE(GameManager::retried) << "the reloaded stage is the retry";
        if (std::string(leave) == "back key") {
            Play({{1, "key escape"}}, 40);
        } else {
            AddNavigation()->LoadScene("Home");
            Frames(2);
        }
        ASSERT_EQ(scene(), "Home") << leave;
        EXPECT_FALSE(GameManager::retried) << leave;
        ASSERT_TRUE(Load("stage_2"));
        Frames(1);
        EXPECT_TRUE(world_->activeScene().FindPath("BtnHINT/GreyOut")->activeSelf()) << leave;
        GameObject* panel = world_->activeScene().FindPath("Movie");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf()) << leave << ": no replay in a stage entered afresh";
    }
}

TEST_F(RetryTest, RetryImmediatelyReloadsAtTheEndOfTheFrame) {
    // Calls the component directly, without a tap. The recorder still running and the flag still
    // false separate this path from the pressed button's.
    button_->GetComponentInChildren<UIRetryButton>()->RetryImmediately();
    Frames(1);
    EXPECT_FALSE(button_);
    EXPECT_EQ(scene(), "stage_1");
    EXPECT_FALSE(GameManager::retried);
    EXPECT_TRUE(recorder_.recording);
}

}  // namespace
}  // namespace pomki::test
