/*
 * Checks how a slider keeps its value in range, tells listeners about changes, places its fill and
 * handle, and turns pointer positions into values. MakeSlider builds a fresh canvas and slider and
 * records the values it reports in heard_. With 200 pixels for a range of 100, two pixels are one
 * unit, which gives most of the expected numbers. Tests that read the fill or the handle's place
 * set the value and then run a frame first.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui_test_world.h"
#include "platform/ui/slider.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

class SliderTest : public UiTest {
  protected:
    // A 200 x 200 slider in the middle of the screen (80..280, 220..420) from 0 to
    // 100, with a fill and a 20-unit handle, as the HUD's gauges are built.
    Slider* MakeSlider(Slider::Direction direction = Slider::Direction::LeftToRight) {
        GameObject* root = MakeCanvas("Canvas")->gameObject();
        UIImage* back = MakeImage("Power", root, {0, 0}, {200, 200});
        GameObject* fillArea =
            MakeRect("Fill Area", back->gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        fill_ = MakeRect("Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        fill_->AddComponent<UIImage>();
        GameObject* slideArea =
            MakeRect("Handle Slide Area", back->gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        bool vertical = direction == Slider::Direction::BottomToTop ||
                        direction == Slider::Direction::TopToBottom;
        // The 20 units go along the axis the handle slides on, so only the axis matters here and
        // not which end the direction starts from.
        handle_ = MakeRect("Handle", slideArea, {0, 0}, vertical ? Vector2{0, 20} : Vector2{20, 0});
        handle_->AddComponent<UIImage>();
        auto* slider = back->gameObject()->AddComponent<Slider>();
        slider->direction = direction;
        slider->fillRect = fill_->GetComponent<RectTransform>();
        slider->handleRect = handle_->GetComponent<RectTransform>();
        slider->SetMaxValue(100);
        // Added after the range is set, so heard_ starts with what the test itself does.
        slider->onValueChanged.AddListener([this](float v) { heard_.push_back(v); });
        Frames(1);
        return slider;
    }

    GameObject* fill_ = nullptr;
    GameObject* handle_ = nullptr;
    std::vector<float> heard_;
};

TEST_F(SliderTest, TheValueStaysInsideTheRange) {
    Slider* s = MakeSlider();
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 1.5f, 1}, {0, 1, false, -2, 0},   {0, 100, false, 42.5f, 42.5f},
        {0, 10, true, 3.6f, 4}, {10, 20, false, 0, 10}, {-5, 5, true, -4.4f, -4},
    };
    for (const Case& c : cases) {
        // The slider is reused, and in this order the minimum does not rise above the maximum left
        // by the case before: for 10..20 it becomes 10 while the maximum is still 10.
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->wholeNumbers = c.whole;
        // Set last, so that the range and the rounding of this case apply: -4.4 becomes -4, the
        // nearest whole number, and 0 in 10..20 becomes 10.
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, ANarrowerRangeMovesTheValueAndTellsIt) {
    Slider* s = MakeSlider();
    s->SetValue(80);
    heard_.clear();
    s->SetMaxValue(50);
    EXPECT_FLOAT_EQ(s->value(), 50);
    EXPECT_THAT(heard_, ElementsAre(FloatEq(50)));
    // The value moves but the list of heard values keeps its single entry.
    s->SetValueWithoutNotify(20);
    EXPECT_FLOAT_EQ(s->value(), 20);
    EXPECT_THAT(heard_, ElementsAre(FloatEq(50)));

    // The gauge's start: the range grows to the power and the value fills it.
    s->SetMaxValue(300);
    // The range has to grow first; set before it, 300 would be held at the old maximum of 50.
    s->SetValue(300);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
}

TEST_F(SliderTest, TheFillAndHandleShowTheValue) {
    Slider* s = MakeSlider();
    s->SetValue(30);
    Frames(1);
    // The fill shows the value through its anchor: 0.3 of the 200 wide area is 60 pixels from the
    // left edge at 80.
    EXPECT_FLOAT_EQ(fill_->GetComponent<RectTransform>()->anchorMax.x, 0.3f);
    Rect fill = ScreenRectOf(fill_);
    EXPECT_NEAR(fill.x, 80, 1e-3f);
    EXPECT_NEAR(fill.w, 60, 1e-3f);
    EXPECT_NEAR(fill.h, 200, 1e-3f);
    Rect handle = ScreenRectOf(handle_);
    EXPECT_NEAR(handle.x + handle.w / 2, 80 + 60, 1e-3f);
}

TEST_F(SliderTest, PressingAndDraggingSetsTheValue) {
    Slider* s = MakeSlider();
    Down({130, 300});  // a quarter of the way along
    EXPECT_FLOAT_EQ(s->value(), 25);
    MoveTo({230, 300});
    EXPECT_FLOAT_EQ(s->value(), 75);
    // The pointer is outside the slider here, yet the drag goes on until the release.
    MoveTo({400, 500});  // past the end: held at the maximum
    EXPECT_FLOAT_EQ(s->value(), 100);
    MoveTo({0, 0});
    EXPECT_FLOAT_EQ(s->value(), 0);
    Up({0, 0});
    MoveTo({200, 300});
    EXPECT_FLOAT_EQ(s->value(), 0) << "released: moving the pointer does nothing";
    EXPECT_THAT(heard_, ElementsAre(FloatEq(25), FloatEq(75), FloatEq(100), FloatEq(0)));
}

TEST_F(SliderTest, EachDirectionStartsAtItsOwnEnd) {
    struct Case {
        Slider::Direction direction;
        float expected;  // at a quarter from the left and the bottom
    } cases[] = {{Slider::Direction::LeftToRight, 25},
                 {Slider::Direction::RightToLeft, 75},
                 {Slider::Direction::BottomToTop, 25},
                 {Slider::Direction::TopToBottom, 75}};
    for (const Case& c : cases) {
        Slider* s = MakeSlider(c.direction);
        // The point is 50 from the left edge at 80 and 50 above the bottom edge at 220, a quarter
        // along either axis. It also misses the handle, which sits at one end while the value is
        // 0.
        Tap({130, 270});
        EXPECT_FLOAT_EQ(s->value(), c.expected) << static_cast<int>(c.direction);
        // The sliders all lie in the same place, so the old canvas must be out of the way before
        // the next tap.
        s->gameObject()->parent()->SetActive(false);
    }
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotMakeItJump) {
    Slider* s = MakeSlider();
    s->SetValue(50);
    Frames(1);
    // At 50 the handle's centre is at x 180. The grab offset of 5 is kept during the drag: 205 - 5
    // = 200 is 120 pixels along, so 60. Without it the press alone would give 52.5.
    Down({185, 300});  // on the handle, 5 right of its centre
    EXPECT_FLOAT_EQ(s->value(), 50);
    MoveTo({205, 300});
    EXPECT_FLOAT_EQ(s->value(), 60);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    Slider* s = MakeSlider();
    s->SetInteractable(false);
    // The same press and move would set 25 and then 75 on an interactable slider.
    Down({130, 300});
    MoveTo({230, 300});
    Up({230, 300});
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_THAT(heard_, IsEmpty());
}

}  // namespace
}  // namespace pomki::test
