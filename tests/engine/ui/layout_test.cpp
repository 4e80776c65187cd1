/*
 * Checks where anchored rectangles land on screens of different sizes, how a canvas scaler picks
 * its scale, and how an object's rect and transform keep in step. A table holds placements with
 * their expected rects; the fixture builds objects from its rows, and the tests read them back
 * through ScreenRectOf. Screen rects are in pixels from the bottom left, while positions and sizes
 * are in units of a 360 x 640 reference.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui_test_world.h"
#include "platform/camera/camera.h"

namespace pomki::test {
namespace {

// The actual rect goes to the listener before the comparison, so a mismatch prints it. The empty
// description lets gMock build one from the matcher's name and argument.
MATCHER_P(RectNear, expected, "") {
    constexpr float kTolerance = 1e-3f;
    *result_listener << "at (" << arg.x << ", " << arg.y << ") " << arg.w << " x " << arg.h;
    return std::abs(arg.x - expected.x) < kTolerance && std::abs(arg.y - expected.y) < kTolerance &&
           std::abs(arg.w - expected.w) < kTolerance && std::abs(arg.h - expected.h) < kTolerance;
}

// Anchors are fractions of the parent's rect, the pivot a fraction of the object's own. The size
// is added to the span between the anchors: the bottom bar spans all 360 units, so -40 leaves it
// 320 wide. The position runs from the anchors to the pivot, which puts that bar's lower edge at
// 30.
struct Placement {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect reference;  // on 360 x 640
    Rect doubled;    // on 720 x 1280: the reference scaled by 2
    Rect taller;     // on 360 x 780, width matched: top-anchored rects move up
};

// Rows 1 and 2 are also used by index in later tests, so new rows belong at the end.
const Placement kPlacements[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {130, 295, 100, 50},
     {260, 590, 200, 100},
     {130, 365, 100, 50}},
    {"top right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {80, 40},
     {270, 580, 80, 40},
     {540, 1160, 160, 80},
     {270, 720, 80, 40}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {10, 20, 340, 600},
     {20, 40, 680, 1200},
     {10, 20, 340, 740}},
    {"bar along the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 30},
     {-40, 60},
     {20, 30, 320, 60},
     {40, 60, 640, 120},
     {20, 30, 320, 60}},
    {"row placed from its left edge",
     {0, 0.5f},
     {1, 0.5f},
     {0, 0.5f},
     {10, 0},
     {-40, 30},
     {10, 305, 320, 30},
     {20, 610, 640, 60},
     {10, 375, 320, 30}},
};

class LayoutTest : public UiTest {
  protected:
    GameObject* Place(const Placement& p, GameObject* parent) {
        GameObject* o = MakeRect(p.what, parent, p.position, p.size, p.anchorMin, p.anchorMax);
        o->GetComponent<RectTransform>()->pivot = p.pivot;
        return o;
    }
};

TEST_F(LayoutTest, AnchoredRectsFollowTheScreenSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<GameObject*> placed;
    for (const Placement& p : kPlacements) placed.push_back(Place(p, canvas->gameObject()));

    struct Screen {
        int w, h;
        // The member pointer picks the column of expected rects for this screen, so one loop
        // serves all three sizes.
        Rect Placement::*expected;
    } screens[] = {{360, 640, &Placement::reference},
                   {720, 1280, &Placement::doubled},
                   {360, 780, &Placement::taller}};
    for (const Screen& s : screens) {
        world_->SetScreenSize(s.w, s.h);
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_THAT(ScreenRectOf(placed[i]), RectNear(kPlacements[i].*s.expected))
                << kPlacements[i].what << " on " << s.w << " x " << s.h;
        }
    }
}

TEST_F(LayoutTest, ChildRectsAreAnchoredInTheirParentsRect) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = Place(kPlacements[2], canvas->gameObject());  // (10, 20) 340 x 600
    // The panel's top left corner is at (10, 620). Going 5 right and 5 down puts the pivot at (15,
    // 615), and the rect hangs 50 below it, hence y 565.
    GameObject* corner = MakeRect("Corner", panel, {5, -5}, {50, 50}, {0, 1}, {0, 1});
    corner->GetComponent<RectTransform>()->pivot = {0, 1};
    EXPECT_THAT(ScreenRectOf(corner), RectNear(Rect{15, 565, 50, 50}));

    world_->SetScreenSize(720, 1280);
    EXPECT_THAT(ScreenRectOf(corner), RectNear(Rect{30, 1130, 100, 100}));
}

// The scales follow from the 360 x 640 reference: 1080 / 360 = 3 when width is matched, 2340 / 640
// when height is. For 720 x 640 the ratios are 2 and 1; Expand takes the smaller, Shrink the
// larger.
TEST_F(LayoutTest, ScalerFitsTheReferenceToTheScreen) {
    CanvasScaler scaler;
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float scale;
    } cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {360, 640}, 1},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 2340}, 3},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 2340}, 2340.0f / 640},
        // Twice as wide, as tall: halfway in log space is the square root of 2.
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {720, 640}, std::sqrt(2.0f)},
        {CanvasScaler::ScreenMatchMode::Expand, 0, {720, 640}, 1},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, {720, 640}, 2},
    };
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
    }
    // The scaler is shared with the loop above, so this switch has to come after it: from here the
    // scale is the fixed factor, whatever the screen.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1080, 2340}), 1.5f);
}

TEST_F(LayoutTest, TheTransformIsDrivenAndItsMovesAreKept) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* o = Place(kPlacements[1], canvas->gameObject());  // pivot at (350, 620)
    auto* rt = o->GetComponent<RectTransform>();
    Frames(1);
    // The canvas sits at the screen's centre, so its children are placed from there.
    EXPECT_EQ(o->transform().localPosition(), Vector3(170, 300, 0));
    EXPECT_EQ(o->transform().position(), Vector3(350, 620, 0)) << "overlay: screen pixels";

    // An animation or game code moving the Transform moves the rect with it.
    o->transform().SetLocalPosition({160, 290, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-20, -30));
    // Another frame must not put the object back where it was before the move.
    Frames(1);
    EXPECT_THAT(ScreenRectOf(o), RectNear(Rect{260, 570, 80, 40}));
    EXPECT_EQ(o->transform().localPosition(), Vector3(160, 290, 0));

    // Now the other way round: position zero puts the pivot on its anchor, the screen corner (360,
    // 640), which is (180, 320) from the canvas centre.
    rt->SetAnchoredPosition({0, 0});
    EXPECT_THAT(ScreenRectOf(o), RectNear(Rect{280, 600, 80, 40}));
    EXPECT_EQ(o->transform().localPosition(), Vector3(180, 320, 0));
}

TEST_F(LayoutTest, CameraCanvasPlacesItsObjectsInFrontOfTheCamera) {
    GameObject* eye = world_->CreateObject("Main Camera");
    eye->transform().SetPosition({3, 1, -10});
    auto* cam = eye->AddComponent<Camera>();
    cam->orthographicSize = 10;  // 32 pixels a unit on 640
    Canvas* canvas = MakeCanvas("BackGroundCanvas");
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    GameObject* moon = MakeRect("Moon", canvas->gameObject(), {64, 160}, {20, 20});
    Canvas::ForceUpdateCanvases();

    Vector3 at = moon->transform().position();
    // At 32 pixels a unit, 64 and 160 pixels from the centre are 2 and 5 units, added to the
    // camera's own position.
    EXPECT_NEAR(at.x, 3 + 2, 1e-4f);
    EXPECT_NEAR(at.y, 1 + 5, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f) << "planeDistance 10 in front of the camera";
    // And the camera sees it where the canvas draws it.
    Vector3 screen = cam->WorldToScreenPoint(at);
    EXPECT_NEAR(screen.x, 180 + 64, 1e-3f);
    EXPECT_NEAR(screen.y, 320 + 160, 1e-3f);
}

TEST_F(LayoutTest, OffsetsSetTheCornersFromTheAnchors) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeRect("Panel", canvas->gameObject(), {0, 0}, {100, 100}, {0, 0}, {1, 1});
    auto* rt = o->GetComponent<RectTransform>();
    // With the anchors on the parent's corners, these offsets are margins: 360 - 10 - 30 = 320
    // wide and 640 - 20 - 40 = 580 tall. The starting size of 100 x 100 has no part in the result.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_THAT(ScreenRectOf(o), RectNear(Rect{10, 20, 320, 580}));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
}

}  // namespace
}  // namespace pomki::test
