/*
 * Drives the buttons of the Menu scene with pointer events and scripted taps, and reads the result
 * from the scene's UiProbe, whose notes grow as the buttons' authored lists run. Every test loads
 * the scene afresh, so the notes start empty. Because they keep their order and are never cleared
 * within a test, each check lists everything clicked so far.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui_test_world.h"
#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ButtonTest : public UiTest {
  protected:
    void SetUp() override { ASSERT_TRUE(world_->LoadSceneNow("Menu")); }
    GameObject* At(const std::string& path) { return world_->activeScene().FindPath(path); }
    UiProbe* probe() { return At("Probe")->GetComponent<UiProbe>(); }
    // The path must lead to an object with a Button; neither the object nor the component is
    // checked for null.
    Vector2 CentreOf(const std::string& path) {
        return At(path)->GetComponent<Button>()->ScreenCenter();
    }
};

TEST_F(ButtonTest, AClickRunsTheAuthoredList) {
    Vector2 play = CentreOf("Canvas/Play");
    EXPECT_EQ(play, Vector2(180, 100));
    Tap(play);
    EXPECT_THAT(probe()->notes, ElementsAre("play"));
    EXPECT_EQ(At("Canvas/Play/Label")->GetComponent<Text>()->text, "もういちど");

    // On the label too: the click goes up to the button it sits on.
    Tap({play.x + 90, play.y + 25});
    EXPECT_THAT(probe()->notes, ElementsAre("play", "play"));
}

TEST_F(ButtonTest, OnlyTheReleaseOverTheSameButtonClicks) {
    Vector2 play = CentreOf("Canvas/Play"), quit = CentreOf("Canvas/Quit");
    // Two presses that must not click: one released over a different button, the other released
    // away from both.
    Down(play);
    MoveTo(quit);
    Up(quit);
    Down(quit);
    MoveTo({20, 600});
    Up({20, 600});
    EXPECT_THAT(probe()->notes, IsEmpty());

    // Leaving the button and coming back before the release still clicks.
    Down(quit);
    MoveTo({20, 600});
    MoveTo(quit);
    Up(quit);
    EXPECT_THAT(probe()->notes, ElementsAre("quit"));
}

TEST_F(ButtonTest, ANonInteractableButtonSwallowsTheTap) {
    // The locked button still catches the pointer although it does nothing, so the tap must not
    // fall through to the one below.
    Tap({180, 420});  // on the locked button, over the one under it
    EXPECT_THAT(probe()->notes, IsEmpty());
    Tap({180 + 130, 420});  // beside it: only the one under it is there
    EXPECT_THAT(probe()->notes, ElementsAre("under"));

    auto* locked = At("Canvas/Locked")->GetComponent<Button>();
    locked->Click();
    EXPECT_THAT(probe()->notes, ElementsAre("under")) << "a call from code obeys it too";
    locked->SetInteractable(true);
    Tap({180, 420});
    EXPECT_THAT(probe()->notes, ElementsAre("under", "locked"));
}

TEST_F(ButtonTest, ItsImageShowsPressedAndDisabledColours) {
    auto* play = At("Canvas/Play")->GetComponent<Button>();
    auto* image = At("Canvas/Play")->GetComponent<UIImage>();
    EXPECT_EQ(image->tint(), play->normalColor);
    Down(play->ScreenCenter());
    EXPECT_EQ(image->tint(), play->pressedColor);
    MoveTo({20, 600});
    EXPECT_EQ(image->tint(), play->normalColor) << "not pressed while the pointer is off it";
    Up({20, 600});
    play->SetInteractable(false);
    EXPECT_EQ(image->tint(), play->disabledColor);
    // The tint is multiplied into the image's own colour, alpha included, so a disabled button
    // keeps any transparency the image already had.
    EXPECT_EQ(image->drawColor().a, image->color.a * play->disabledColor.a);
}

TEST_F(ButtonTest, AScriptedTapClicksTheWidgetAtItsPath) {
    InputScript script = InputScript::Parse("2 tap Canvas/Quit\n5 tap Canvas/Play/Label\n", "taps");
    // The script is fed before each frame, and eight frames reach past both taps. The second tap
    // names the label, yet it is the button above it that answers.
    for (int i = 0; i < 8; ++i) {
        script.Feed(*world_);
        Frames(1);
    }
    EXPECT_THAT(probe()->notes, ElementsAre("quit", "play"));
}

}  // namespace
}  // namespace pomki::test
