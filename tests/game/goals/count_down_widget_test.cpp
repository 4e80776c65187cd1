/*
 * Checks the goal countdown by what appears on screen: its text, whether its object is active, and
 * how far its animation has played. The tests show and hide it through the UI object, then step
 * frames, 60 to the second.
 */
#include <gmock/gmock.h>

#include "game/stage/zone_fixture.h"
#include "platform/animation/animator.h"
#include "platform/ui/text.h"
#include "ui/ui_count_down_stable_pomki.h"

namespace pomki::test {
namespace {

// The HUD's goal countdown on its own, shown and hidden as the goal does it.
class CountDownWidgetTest : public ZoneTest {
  protected:
    void SetUp() override {
        ZoneTest::SetUp();
        PlaceHud();
        widget_ = ui()->pomkiGoalCountDown();
        ASSERT_NE(widget_, nullptr);
    }
    std::string Shown() { return widget_->gameObject()->GetComponent<Text>()->text; }
    bool Visible() { return widget_->gameObject()->activeSelf(); }
    // Normalized time is the share of the state played so far, 0 at its start, so a drop back near
    // 0 reveals a restart.
    float PopTime() {
        return widget_->gameObject()
            ->GetComponent<Animator>()
            ->GetCurrentAnimatorStateInfo(0)
            .normalizedTime;
    }
    UICountDownStablePomki* widget_ = nullptr;
};

TEST_F(CountDownWidgetTest, CountsToZeroWithAPopEachSecondThenHidesItself) {
    ASSERT_FALSE(Visible());
    ui()->ShowPomkiGoalCountDown(true);
    EXPECT_EQ(Shown(), "3");
    auto* animator = widget_->gameObject()->GetComponent<Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Count"));
    Frames(30);
    EXPECT_GT(PopTime(), 0.5f) << "the pop has played on";
    Frames(30);
    EXPECT_EQ(Shown(), "2");
    EXPECT_LT(PopTime(), 0.1f) << "a new number pops from the start";
    // These bring the total to 180 frames, three seconds, so 3 has counted down to 0. Another 60
    // pass before it hides.
    Frames(120);
    EXPECT_EQ(Shown(), "0");
    EXPECT_TRUE(Visible());
    Frames(60);
    EXPECT_FALSE(Visible()) << "gone by itself one second after 0";
}

TEST_F(CountDownWidgetTest, EachShowingStartsAgainFromItsSeconds) {
    widget_->seconds = 5;
    ui()->ShowPomkiGoalCountDown(true);
    // 90 frames is one and a half seconds, so it is hidden halfway through the 4. If the leftover
    // half second survived, the second showing would reach 4 after 30 frames instead of 60.
    Frames(90);
    EXPECT_EQ(Shown(), "4");
    ui()->ShowPomkiGoalCountDown(false);
    Frames(30);
    ui()->ShowPomkiGoalCountDown(true);
    EXPECT_EQ(Shown(), "5");
    Frames(60);
    EXPECT_EQ(Shown(), "4");
}

}  // namespace
}  // namespace pomki::test
