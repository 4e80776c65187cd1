/*
 * Checks that a toggle flips on a tap, reports real changes alone, and shows its state through its
 * check mark. The fixture loads the Menu scene, so the change calls under test are the ones
 * authored there; a probe object notes them, and a listener added in code records the new states
 * in heard_. The last test loads a faulty scene and expects it to be refused.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui_test_world.h"
#include "platform/ui/toggle.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ToggleTest : public UiTest {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test goes on with
        // the pointers below unset.
        ASSERT_TRUE(world_->LoadSceneNow("Menu"));
        toggle_ = world_->activeScene().FindPath("Canvas/BGMToggle")->GetComponent<Toggle>();
        check_ = world_->activeScene().FindPath("Canvas/BGMToggle/Check");
        probe_ = world_->activeScene().FindPath("Probe")->GetComponent<UiProbe>();
        toggle_->onValueChanged.AddListener([this](bool on) { heard_.push_back(on); });
        Frames(1);
    }
    float checkAlpha() { return check_->GetComponent<UIImage>()->shownAlpha(); }

    // These point to objects of the loaded Menu scene and are not owned here.
    Toggle* toggle_ = nullptr;
    GameObject* check_ = nullptr;
    UiProbe* probe_ = nullptr;
    std::vector<bool> heard_;
};

TEST_F(ToggleTest, ATapFlipsItAndTellsTheNewState) {
    ASSERT_FALSE(toggle_->isOn()) << "as authored, without a change event";
    EXPECT_THAT(probe_->notes, IsEmpty());
    EXPECT_EQ(checkAlpha(), 0);

    Tap(toggle_->ScreenCenter());
    EXPECT_TRUE(toggle_->isOn());
    // The calls that take a bool and give none get the state; the others their own argument.
    EXPECT_THAT(probe_->notes, ElementsAre("on", "changed"));
    EXPECT_TRUE(check_->activeSelf());
    EXPECT_THAT(heard_, ElementsAre(true));
    EXPECT_EQ(checkAlpha(), 1);

    Tap(toggle_->ScreenCenter());
    EXPECT_FALSE(toggle_->isOn());
    EXPECT_THAT(probe_->notes, ElementsAre("on", "changed", "off", "changed"));
    EXPECT_FALSE(check_->activeSelf());
    EXPECT_THAT(heard_, ElementsAre(true, false));
}

TEST_F(ToggleTest, OnlyARealChangeIsTold) {
    toggle_->SetIsOn(false);
    EXPECT_THAT(heard_, IsEmpty());
    // The state and the check mark change at once, though nobody is told.
    toggle_->SetIsOnWithoutNotify(true);
    EXPECT_THAT(heard_, IsEmpty());
    EXPECT_EQ(checkAlpha(), 1);
    toggle_->SetIsOn(false);  // set from code, as the options screen does when it opens
    EXPECT_THAT(heard_, ElementsAre(false));
    // A call made by the silent change would have left an "on" before these two.
    EXPECT_THAT(probe_->notes, ElementsAre("off", "changed"));
}

TEST_F(ToggleTest, ANonInteractableToggleStaysAsItIs) {
    toggle_->SetInteractable(false);
    Tap(toggle_->ScreenCenter());
    EXPECT_FALSE(toggle_->isOn());
    EXPECT_THAT(heard_, IsEmpty());
}

TEST_F(ToggleTest, AListWithoutAValueRefusesACallMissingItsArgument) {
    std::string why;
    EXPECT_FALSE(world_->LoadSceneNow("BadClick", &why));
    EXPECT_THAT(why, HasSubstr("UiProbe.Flag needs an argument"));
    // The message names the line in the scene file, so adding or removing lines above it there
    // changes the expected number.
    EXPECT_THAT(why, HasSubstr("BadClick.yaml:15"));
    EXPECT_EQ(world_->activeScene().name(), "Menu") << "the scene in play stays";
}

}  // namespace
}  // namespace pomki::test
