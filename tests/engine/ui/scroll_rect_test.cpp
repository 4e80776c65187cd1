/*
 * Drives a scroll view with scripted presses, moves and releases, and checks where its content
 * ends up. MakeList builds the canvas, the list and its buttons and has to run before the other
 * helpers, since it sets the content they read. The content's anchored y is 0 with the list's top
 * at the view's top and grows as the list is pushed up, to 1000 - 300 = 700 at its end. Button
 * clicks are gathered by name, so tests can tell a tap from a drag.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui_test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"

namespace pomki::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

class ScrollRectTest : public UiTest {
  protected:
    // A 300 x 300 scroll view (30..330, 170..470) over a 1000 tall list whose
    // top starts at the view's top, with two stage buttons in it.
    ScrollRect* MakeList(ScrollRect::MovementType movement, bool inertia = false) {
        GameObject* root = MakeCanvas("Canvas")->gameObject();
        UIImage* view = MakeImage("Scroll View", root, {0, 0}, {300, 300});
        // Zero size between anchors (0, 0) and (1, 1) makes the viewport exactly as large as the
        // view.
        GameObject* viewport =
            MakeRect("Viewport", view->gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        // The list takes its width from the viewport and hangs from its top edge, since anchors
        // and pivot are both at the top. It covers y -530..470 at the start.
        content_ = MakeRect("Content", viewport, {0, 0}, {0, 1000}, {0, 1}, {1, 1});
        content_->GetComponent<RectTransform>()->pivot = {0.5f, 1};
        // The second number is the button's top below the list's top: Stage_1 covers y 380..460
        // and Stage_2 100..180.
        for (auto [name, top] : {std::pair{"Stage_1", -10.0f}, std::pair{"Stage_2", -290.0f}}) {
            GameObject* b = MakeRect(name, content_, {0, top}, {200, 80}, {0.5f, 1}, {0.5f, 1});
            b->GetComponent<RectTransform>()->pivot = {0.5f, 1};
            b->AddComponent<UIImage>();
            // The name is copied into the lambda by an init capture, because C++17 does not let a
            // structured binding be captured directly.
            b->AddComponent<Button>()->onClick.AddListener(
                [this, label = std::string(name)] { clicked_.push_back(label); });
        }
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content_->GetComponent<RectTransform>();
        scroll->viewport = viewport->GetComponent<RectTransform>();
        scroll->movementType = movement;
        scroll->inertia = inertia;
        Frames(1);
        return scroll;
    }
    Vector2 contentAt() { return content_->GetComponent<RectTransform>()->anchoredPosition(); }
    // Past the drag threshold first, then by `by` more.
    void Drag(Vector2 from, Vector2 by) {
        // The first move is 20 in the direction of by.y and starts the drag without moving the
        // content. Drag({180, 420}, {0, 60}) goes to 440, then to 500, and the content moves 60.
        Down(from);
        MoveTo({from.x, from.y + (by.y < 0 ? -20.0f : 20.0f)});
        MoveTo({from.x + by.x, from.y + (by.y < 0 ? -20.0f : 20.0f) + by.y});
        Up({from.x + by.x, from.y + (by.y < 0 ? -20.0f : 20.0f) + by.y});
    }

    GameObject* content_ = nullptr;
    std::vector<std::string> clicked_;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
    MakeList(ScrollRect::MovementType::Clamped);
    Down({180, 200});
    MoveTo({180, 220});  // the drag starts here; nothing moves yet
    EXPECT_EQ(contentAt(), Vector2(0, 0));
    MoveTo({230, 320});
    EXPECT_EQ(contentAt(), Vector2(0, 100)) << "across, the list fills the view: no room to move";
    Up({230, 320});
    EXPECT_NEAR(
        ScreenRectOf(world_->activeScene().FindPath("Canvas/Scroll View/Viewport/Content/Stage_1"))
            .y,
        380 + 100, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    MakeList(ScrollRect::MovementType::Clamped);
    // Pulling down would need a negative y, so the content stays at 0.
    Drag({180, 200}, {0, -150});
    EXPECT_EQ(contentAt(), Vector2(0, 0)) << "its top is already at the view's top";
    // Swipes that add up to far more than the list (a finger stays on the screen).
    for (int i = 0; i < 3; ++i) Drag({180, 200}, {0, 300});
    // Three swipes ask for 900; the last one starts at 600 and is cut off at 700.
    EXPECT_EQ(contentAt(), Vector2(0, 700)) << "its bottom at the view's bottom";
}

TEST_F(ScrollRectTest, ElasticContentGivesWayAndSpringsBack) {
    MakeList(ScrollRect::MovementType::Elastic);
    Down({180, 300});
    MoveTo({180, 280});
    MoveTo({180, 180});  // 100 past the top
    float pulled = contentAt().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100) << "pulled past the end it moves less than the pointer";
    // Inertia is off here, so the way back is the elastic spring's work and not a glide.
    Up({180, 180});
    Frames(60);
    EXPECT_NEAR(contentAt().y, 0, 0.01f);
}

TEST_F(ScrollRectTest, LetGoItGlidesOnAndStops) {
    // Inertia needs a speed at release, so the pointer moves twice by 40 after the drag has begun.
    ScrollRect* scroll = MakeList(ScrollRect::MovementType::Clamped, true);
    Down({180, 200});
    MoveTo({180, 220});
    MoveTo({180, 260});
    MoveTo({180, 300});
    Up({180, 300});
    float released = contentAt().y;
    Frames(1);
    EXPECT_GT(contentAt().y, released);
    Frames(600);
    // The speed has to reach exactly zero; one that merely kept shrinking would fail here and
    // could still creep in the frame below.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    float rest = contentAt().y;
    Frames(1);
    EXPECT_EQ(contentAt().y, rest);
    EXPECT_LE(rest, 700);
}

TEST_F(ScrollRectTest, ATapClicksAButtonInTheListAndADragDoesNot) {
    MakeList(ScrollRect::MovementType::Clamped);
    Tap({180, 420});
    EXPECT_EQ(clicked_, std::vector<std::string>{"Stage_1"});
    Drag({180, 420}, {0, 60});  // starts on the button, scrolls the list
    EXPECT_EQ(clicked_, std::vector<std::string>{"Stage_1"});
    EXPECT_EQ(contentAt(), Vector2(0, 60));
}

TEST_F(ScrollRectTest, TheViewportClipsWhatScrolledOutOfIt) {
    MakeList(ScrollRect::MovementType::Clamped);
    // Stage_2 spans 100..180: the part below the view (170) is not there.
    EXPECT_THAT(HitsAt({180, 175}), Contains("Stage_2"));
    EXPECT_THAT(HitsAt({180, 120}), Not(Contains("Stage_2")));
    // The drag lifts Stage_2 by 100 to y 200..280, which is wholly inside the view.
    Drag({180, 300}, {0, 100});
    EXPECT_THAT(HitsAt({180, 230}), Contains("Stage_2"));
}

}  // namespace
}  // namespace pomki::test
