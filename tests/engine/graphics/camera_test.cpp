#include <gtest/gtest.h>

#include "engine/graphics/render_fixture.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/viewport.h"

namespace pomki::test {
namespace {

class CameraRender : public RenderTest {};

TEST_F(CameraRender, TheFirstCameraClearsTheWholeScreenToItsColour) {
    MakeCamera("Main", kSky);
    const Image frame = Frame();
    for (auto [x, y] : {std::pair{0, 0}, {359, 0}, {0, 639}, {359, 639}, {180, 320}}) {
        EXPECT_EQ(frame.At(x, y), kSky8) << x << "," << y;
    }
}

// Two cameras: a "world" camera with a red background, and an "effect" camera that only
// sees layer 8, where a green box stands. Whichever draws later decides what shows.
struct DepthCase {
    float worldDepth;
    float effectDepth;
    CameraClearFlags effectClear;
    Rgba8 centre;  // over the box
    Rgba8 corner;  // away from it
};

class CameraDepth : public CameraRender, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(CameraDepth, CamerasDrawInAscendingDepthEachClearingByItsFlags) {
    const DepthCase c = GetParam();
    Camera* world = MakeCamera("World", {1, 0, 0, 1}, c.worldDepth);
    world->cullingMask = ~(1 << 8);
    Camera* effect = MakeCamera("Effect", {0, 0, 1, 1}, c.effectDepth);
    effect->cullingMask = 1 << 8;
    effect->clearFlags = c.effectClear;
    auto* box = Add<SpriteRenderer>("Box");
    box->gameObject()->SetLayer(8);
    box->size = {4, 4};
    box->color = {0, 1, 0, 1};

    const Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, 0, 0), c.centre);
    EXPECT_EQ(frame.At(2, 2), c.corner);
}

INSTANTIATE_TEST_SUITE_P(
    Order, CameraDepth,
    ::testing::Values(
        // The effect camera draws its box over the world and keeps the world's red around it.
        DepthCase{0, 1, CameraClearFlags::Depth, kGreen, kRed},
        DepthCase{0, 1, CameraClearFlags::Nothing, kGreen, kRed},
        // Clearing by colour wipes the world camera's picture.
        DepthCase{0, 1, CameraClearFlags::SolidColor, kGreen, kBlue},
        // Drawn first, the effect camera's box is cleared away by the world camera.
        DepthCase{2, 1, CameraClearFlags::Depth, kRed, kRed}));

TEST_F(CameraRender, ACameraDrawsOnlyTheLayersOfItsCullingMask) {
    Camera* camera = MakeCamera("Main", kSky);
    auto* box = Add<SpriteRenderer>("Box");
    box->gameObject()->SetLayer(5);
    box->size = {2, 2};
    box->color = {1, 0, 0, 1};
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kRed);
    camera->cullingMask = ~(1 << 5);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kSky8);
}

TEST_F(CameraRender, ADisabledCameraDrawsNothing) {
    MakeCamera("Back", {1, 0, 0, 1}, 0);
    Camera* front = MakeCamera("Front", {0, 0, 1, 1}, 1);
    EXPECT_EQ(Frame().At(10, 10), kBlue);
    front->SetEnabled(false);
    EXPECT_EQ(Frame().At(10, 10), kRed);
}

TEST_F(CameraRender, WorldToPixelsAgreesWithWorldToScreenPoint) {
    Camera* camera = MakeCamera("Main", kSky);
    camera->transform().SetPosition({3, -2, -10});
    camera->orthographicSize = 7;
    const Affine m = camera->WorldToPixels(360, 640);
    for (Vector3 p :
         {Vector3{3, -2, 0}, Vector3{0, 0, 0}, Vector3{-4.5f, 5, 0}, Vector3{8, -9, 0}}) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        const Vec2 pixel = m.Apply({p.x, p.y});
        EXPECT_NEAR(pixel.x, screen.x, 1e-3f);
        EXPECT_NEAR(pixel.y, 640 - screen.y, 1e-3f);  // pixels run down, screen points up
    }
}

struct FitCase {
    int targetWidth, targetHeight;
    Viewport expected;
};

class ViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFit, TheScreenFillsTheTargetWithItsAspectKept) {
    const FitCase c = GetParam();
    const Viewport v = Viewport::Fit(c.targetWidth, c.targetHeight, 360, 640);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
    EXPECT_FLOAT_EQ(v.scale, c.expected.scale);
    // The screen's corners land on the viewport's, and pixels map back to the same points.
    const Affine m = v.ScreenToPixels();
    EXPECT_NEAR(m.Apply({0, 0}).x, v.x, 0.51f);
    EXPECT_NEAR(m.Apply({0, 0}).y, v.y + v.height, 0.51f);
    EXPECT_NEAR(m.Apply({360, 640}).x, v.x + v.width, 0.51f);
    EXPECT_NEAR(m.Apply({360, 640}).y, v.y, 0.51f);
    for (Vec2 screen : {Vec2{0, 0}, Vec2{90, 500}, Vec2{360, 640}}) {
        const Vec2 pixel = m.Apply(screen);
        float sx = 0, sy = 0;
        v.PixelsToScreen(pixel.x, pixel.y, sx, sy);
        EXPECT_NEAR(sx, screen.x, 1e-3f);
        EXPECT_NEAR(sy, screen.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewportFit,
                         ::testing::Values(FitCase{360, 640, {0, 0, 360, 640, 1}},
                                           // A high-density window: twice the pixels, no bars.
                                           FitCase{720, 1280, {0, 0, 720, 1280, 2}},
                                           // Wide: bars left and right.
                                           FitCase{800, 600, {231, 0, 338, 600, 0.9375f}},
                                           // Tall: bars above and below.
                                           FitCase{360, 700, {0, 30, 360, 640, 1}}));

}  // namespace
}  // namespace pomki::test
