/*
 * Checks which widgets a screen point hits and in what order, front to back. The tests build small
 * canvases around the centre of a 360 x 640 screen, (180, 320), and compare the names from HitsAt;
 * the last one asks the event system about the pointer instead. Changes to widgets take effect in
 * the next query, with no frame run in between.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/ui/ui_test_world.h"
#include "platform/camera/camera.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RaycastTest : public UiTest {};

// Back covers x 80..280, Front 130..330 and Badge 220..240, so the points at x 230, 90 and 320
// meet all three, Back alone and Front alone.
TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* root = MakeCanvas("Canvas")->gameObject();
    MakeImage("Back", root, {0, 0}, {200, 200});
    UIImage* front = MakeImage("Front", root, {50, 0}, {200, 200});
    MakeImage("Badge", front->gameObject(), {0, 0}, {20, 20});

    EXPECT_THAT(HitsAt({180 + 50, 320}), ElementsAre("Badge", "Front", "Back"));
    EXPECT_THAT(HitsAt({180 - 90, 320}), ElementsAre("Back"));
    EXPECT_THAT(HitsAt({180 + 140, 320}), ElementsAre("Front"));
    EXPECT_THAT(HitsAt({10, 10}), IsEmpty());
}

TEST_F(RaycastTest, CanvasesStackBySortOrderWithOverlaysOverCameraCanvases) {
    GameObject* eye = world_->CreateObject("Main Camera");
    auto* cam = eye->AddComponent<Camera>();
    // The high order of 100 shows that sorting order does not lift a camera canvas over an
    // overlay, not even over one at 0.
    Canvas* background = MakeCanvas("BackGroundCanvas", 100);
    background->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    background->worldCamera = cam;
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* hud = MakeCanvas("Hud", 0);  // made after Top, but below it
    MakeImage("Sky", background->gameObject(), {0, 0}, {100, 100});
    MakeImage("Popup", top->gameObject(), {0, 0}, {100, 100});
    MakeImage("Timer", hud->gameObject(), {0, 0}, {100, 100});

    EXPECT_THAT(HitsAt({180, 320}), ElementsAre("Popup", "Timer", "Sky"));
    hud->sortingOrder = 9;
    EXPECT_THAT(HitsAt({180, 320}), ElementsAre("Timer", "Popup", "Sky"));
}

TEST_F(RaycastTest, WidgetsThatCannotCatchThePointerAreSkipped) {
    struct Case {
        const char* what;
        std::function<void(UIImage*)> spoil;
    } cases[] = {
        {"inactive object", [](UIImage* i) { i->gameObject()->SetActive(false); }},
        {"inactive parent", [](UIImage* i) { i->gameObject()->parent()->SetActive(false); }},
        {"disabled graphic", [](UIImage* i) { i->SetEnabled(false); }},
        {"not a raycast target", [](UIImage* i) { i->raycastTarget = false; }},
        {"scaled to nothing",
         [](UIImage* i) {
             i->transform().SetLocalScale({0, 0, 1});
         }},
        {"masked out",
         [](UIImage* i) {
             // The mask shrinks to 175..185 across, so the tested x of 230 falls outside it
             // although Over still covers that point. Under is not a child of the mask and stays.
             i->gameObject()->parent()->GetComponent<RectTransform>()->sizeDelta = {10, 10};
         }},
    };
    for (const Case& c : cases) {
        GameObject* root = MakeCanvas(std::string("Canvas ") + c.what)->gameObject();
        MakeImage("Under", root, {0, 0}, {200, 200});
        GameObject* mask = MakeRect("Mask", root, {0, 0}, {300, 300});
        mask->AddComponent<RectMask2D>();
        UIImage* over = MakeImage("Over", mask, {50, 0}, {100, 100});
        // Without this check first, a widget that was missed from the start would pass as skipped.
        ASSERT_THAT(HitsAt({230, 320}), ElementsAre("Over", "Under")) << c.what;
        c.spoil(over);
        EXPECT_THAT(HitsAt({230, 320}), ElementsAre("Under")) << c.what;
        // Every case builds its canvas in the same place, so this one is switched off to keep its
        // widgets out of the next case's hits.
        root->SetActive(false);
    }
}

TEST_F(RaycastTest, HitsFollowRotationAndText) {
    GameObject* root = MakeCanvas("Canvas")->gameObject();
    UIImage* bar = MakeImage("Bar", root, {0, 0}, {200, 20});
    // Turned about its centre, the bar covers x 170..190 and y 220..420. The second point, x 270,
    // would be inside the unturned bar.
    bar->transform().SetLocalEulerAngles({0, 0, 90});  // now 20 wide, 200 tall
    EXPECT_THAT(HitsAt({180, 320 + 90}), ElementsAre("Bar"));
    EXPECT_THAT(HitsAt({180 + 90, 320}), IsEmpty());

    MakeRect("Label", root, {0, -200}, {160, 30})->AddComponent<Text>()->text = "ならくへおちた";
    EXPECT_THAT(HitsAt({180, 120}), ElementsAre("Label")) << "text catches the pointer too";
}

TEST_F(RaycastTest, PointerOverTheUiNowIsAnswered) {
    GameObject* root = MakeCanvas("Canvas")->gameObject();
    MakeImage("Button", root, {0, -250}, {120, 60});
    // The button covers y 40..100. No frame runs between the move and the question, so the answer
    // has to come from the pointer's present position.
    world_->input().PointerMove({180, 70});
    EXPECT_TRUE(events_->IsPointerOverGameObject());
    world_->input().PointerMove({180, 320});
    EXPECT_FALSE(events_->IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::current(), events_);
}

}  // namespace
}  // namespace pomki::test
