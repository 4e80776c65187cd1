/*
 * Checks the render system from outside: tests build cameras and sprites in the fixture's world,
 * run frames, then read back pixels or saved PNG files. The window tests swap the headless system
 * for one with a software target of another size. Small helper types stand in for a screen layer
 * and for a component that asks for a screenshot in the middle of a frame. Screenshots are timed
 * by counted frames, so the order of requests, Frames calls and checks matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/render_fixture.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/screen_capture.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/log/log.h"
#include "platform/render/shape.h"

namespace pomki::test {
namespace {

class RenderSystemTest : public RenderTest {};

// A canvas stand-in: a box in screen points.
class ScreenBox : public ScreenLayer {
  public:
    ScreenBox(const Camera* camera, int order, Rgba8 color, Vec2 center)
        : camera_(camera), order_(order), color_(color), center_(center) {}
    // Null ties the layer to no camera; such a layer is expected over everything.
    const Camera* screenCamera() const override { return camera_; }
    int screenOrder() const override { return order_; }
    void DrawScreen(DrawList& draw, const Affine& screenToPixels, TextRenderer*) override {
        // The box stays in screen points and the transform carries it to the target, so the layer
        // needs to know neither the target's size nor that pixel y runs down.
        draw.Fill(Box{center_, {100, 100}}, Paint(color_), screenToPixels);
    }

  private:
    const Camera* camera_;
    int order_;
    Rgba8 color_;
    Vec2 center_;
};

TEST_F(RenderSystemTest, ScreenLayersDrawAfterTheirCameraInOrderAndFreeOnesOverEverything) {
    Camera* back = MakeCamera("Back", kSky, 0);
    Camera* front = MakeCamera("Front", kSky, 1);
    // Front draws second, by its higher depth, and clears no colour, so what the back camera drew
    // stays wherever the front one draws nothing.
    front->clearFlags = CameraClearFlags::Depth;
    auto* world = Add<SpriteRenderer>("Sprite");
    world->size = {20, 20};
    world->color = {1, 1, 1, 1};
    world->gameObject()->SetLayer(3);
    back->cullingMask = 0;  // the white square belongs to the front camera
    // Layer 3 is bit 3 of the mask, so this camera sees the square while the back one, with mask
    // 0, sees no world object.
    front->cullingMask = 1 << 3;

    // The screen point (180, 320) is the middle of the screen.
    ScreenBox underFront(back, 0, kRed, {180, 320});  // covered by the front camera's world
    ScreenBox onTop(nullptr, 0, kBlue, {180, 320});   // over everything
    ScreenBox second(front, 2, kGreen, {60, 60});     // after `first`, on top of it
    ScreenBox first(front, 1, kRed, {60, 60});
    // `second` is registered ahead of `first`, so green on top can only come from sorting by
    // screenOrder, not from the order of registration.
    for (ScreenLayer* l :
         std::initializer_list<ScreenLayer*>{&underFront, &onTop, &second, &first}) {
        render_->Register(l);
    }
    Image frame = Frame();
    EXPECT_EQ(frame.At(180, 320), kBlue);
    EXPECT_EQ(frame.At(60, 640 - 60), kGreen);  // screen y runs up, pixels down
    // With the free layer gone the centre turns white: the front camera's square covers the red
    // layer tied to the back camera.
    render_->Unregister(&onTop);
    frame = Frame();
    EXPECT_EQ(frame.At(180, 320), kWhite);
    // The layers are locals registered by raw pointer, so the remaining ones are taken out before
    // they go out of scope.
    render_->Unregister(&underFront);
    render_->Unregister(&second);
    render_->Unregister(&first);
}

// Each step flips one switch and draws a new frame: renderer off, then object inactive with the
// renderer back on, then both on, then the object destroyed. Sky at the origin means the box was
// not drawn.
TEST_F(RenderSystemTest, ARendererDrawsOnlyWhileActiveAndEnabled) {
    MakeCamera("Main", kSky);
    auto* s = Add<SpriteRenderer>("Box");
    s->color = {1, 0, 0, 1};
    s->size = {2, 2};
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kRed);
    s->SetEnabled(false);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kSky8);
    s->SetEnabled(true);
    s->gameObject()->SetActive(false);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kSky8);
    s->gameObject()->SetActive(true);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kRed);
    GameObject::Destroy(s->gameObject());
    // A whole frame passes before the check, so the test does not depend on whether a destroyed
    // object leaves before or after that frame is drawn.
    Frames(1);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kSky8);
}

// Asks for a screenshot in its Update and looks for the file in LateUpdate.
class Photographer : public Component {
    POMKI_COMPONENT(Photographer, Component)
  public:
    int atFrame = 3;
    // Starts true, so finding it false later also proves that LateUpdate ran in the asking frame
    // and looked.
    bool existedInFrame = true;
    void Update() override {
        if (Time::frameCount() == atFrame) ScreenCapture::CaptureScreenshot("shot.png");
    }
    void LateUpdate() override {
        if (Time::frameCount() == atFrame) {
            existedInFrame = std::filesystem::exists(World::Get().settings().dataDir / "shot.png");
        }
    }
};
POMKI_REGISTER(Photographer);

TEST_F(RenderSystemTest, AScreenshotHoldsTheFrameThatAskedForItAndIsWrittenInTheBackground) {
    MakeCamera("Main", kSky);
    auto* s = Add<SpriteRenderer>("Box");
    s->color = {1, 0, 0, 1};
    auto* p = Add<Photographer>("Photographer");
    const std::filesystem::path file = dir_.path() / "data" / "shot.png";
    // Makes sure the folder is there before the capture; the call does no harm if it already
    // exists.
    std::filesystem::create_directories(file.parent_path());
    Frames(3);
    EXPECT_FALSE(p->existedInFrame);
    // Frame 3 is the Photographer's atFrame, so this is the frame that asked, kept to compare with
    // the saved file.
    const Image asked = render_->ReadFrame();
    // What is drawn after the asking frame is not in the picture.
    s->color = {0, 0, 1, 1};
    // By the end of this delay the file must be on disk. The box has been drawn blue meanwhile, so
    // pixels taken too late would fail the comparison.
    Frames(RenderSystem::kHeadlessPictureFrames);
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::optional<Image> saved = Image::LoadPng(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, asked);
    EXPECT_EQ(saved->At(180, 320), kRed);
    EXPECT_EQ(saved->width, 360);
    EXPECT_EQ(saved->height, 640);
}

TEST_F(RenderSystemTest, HeadlessAScreenshotIsDoneAtAFixedFrameAfterTheOneItWasTakenIn) {
    MakeCamera("Main", kSky);
    const std::filesystem::path file = dir_.path() / "later.png";
    // The result is filled in by stages: the image at the end of frame 4, then done and saved once
    // kHeadlessPictureFrames more frames have run.
    std::shared_ptr<const ScreenshotResult> shot = render_->RequestScreenshot(file, 4);
    Frames(3);
    EXPECT_FALSE(shot->done);
    EXPECT_TRUE(shot->image.empty());
    Frames(1);
    EXPECT_EQ(shot->image.width, 360) << "the pixels are taken at the end of frame 4";
    // However fast the worker is, the run goes by game time: done exactly this many frames on.
    Frames(RenderSystem::kHeadlessPictureFrames - 1);
    EXPECT_FALSE(shot->done);
    Frames(1);
    EXPECT_TRUE(shot->done);
    EXPECT_TRUE(shot->saved);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(RenderSystemTest, AScreenshotThatCannotBeWrittenIsDoneUnsavedWithAnErrorLine) {
    MakeCamera("Main", kSky);
    // Made before the request, so the error line cannot slip past it.
    LogCapture log;
    std::shared_ptr<const ScreenshotResult> shot =
        render_->RequestScreenshot(dir_.path() / "no-such-folder" / "shot.png");
    Frames(1);
    // Settles the outstanding picture here instead of running out the frame delay, so done can be
    // checked at once even though the write failed.
    render_->FinishPictures();
    EXPECT_TRUE(shot->done);
    EXPECT_FALSE(shot->saved);
    EXPECT_TRUE(log.Contains("no-such-folder")) << "the error names the file";
}

TEST_F(RenderSystemTest, ANewScreenSizeGetsANewPictureOfThatSize) {
    MakeCamera("Main", kSky);
    world_->SetScreenSize(200, 100);
    const Image frame = Frame();
    EXPECT_EQ(frame.width, 200);
    EXPECT_EQ(frame.height, 100);
    // The last pixel of a 200 x 100 picture, so the background reaches the far corner.
    EXPECT_EQ(frame.At(199, 99), kSky8);
}

TEST_F(RenderSystemTest, TheSortingLayersAreTheProjectsInItsOrder) {
    EXPECT_EQ(render_->SortingLayerIndex("Default"), 0);
    EXPECT_EQ(render_->SortingLayerIndex("hantoumei"), 1);
    EXPECT_EQ(render_->SortingLayerIndex("Partcle"), 2);
    EXPECT_EQ(render_->SortingLayerIndex("New Layer"), 3);
    // An unknown name gets index 0, the same as Default, so the index alone cannot tell them
    // apart.
    EXPECT_EQ(render_->SortingLayerIndex("Unknown"), 0);
}

// A window's target is its own pixel size, whatever the screen's.
class WindowTargetTest : public RenderTest {
  protected:
    void DrawInto(int width, int height) {
        // The headless system leaves first, and render_ must then point at its replacement, since
        // Frame and the tests go through it. The camera and box are made after the swap.
        world_->RemoveSystem(render_);
        render_ = world_->AddSystem(
            std::make_unique<RenderSystem>(*world_, SoftwareTarget::Create(width, height)));
        MakeCamera("Main", kSky);
        auto* box = Add<SpriteRenderer>("Box");
        box->size = {2, 2};
        box->color = {1, 0, 0, 1};
    }
    // Pixels of `color` along the target's middle row.
    int RowOf(Rgba8 color) {
        // Reads the entire target, bars included, whereas Frame returns just the screen's part of
        // it.
        const Image all = render_->target()->ReadPixels();
        int n = 0;
        for (int x = 0; x < all.width; ++x) n += all.At(x, all.height / 2) == color ? 1 : 0;
        return n;
    }
};

TEST_F(WindowTargetTest, AWiderWindowShowsTheScreenBetweenBlackBars) {
    // Height is the limit: 600 / 640 = 0.9375, so the width is 360 x 0.9375 = 337.5, taken as 338,
    // and a unit is 32 x 0.9375 = 30 pixels.
    DrawInto(800, 600);  // the screen is 338 x 600 in the middle, 30 pixels a unit
    const Image frame = Frame();
    EXPECT_EQ(frame.width, 338);
    EXPECT_EQ(frame.height, 600);
    EXPECT_EQ(frame.At(169, 300), kRed);
    EXPECT_EQ(frame.At(2, 2), kSky8);
    const Image all = render_->target()->ReadPixels();
    // Each bar is (800 - 338) / 2 = 231 pixels wide, so x 100 and 700 fall on bars and x 233 is
    // just inside the screen.
    EXPECT_EQ(all.At(100, 300), kBlack);
    EXPECT_EQ(all.At(700, 300), kBlack);
    EXPECT_EQ(all.At(233, 2), kSky8);
    EXPECT_EQ(RowOf(kBlack), 800 - 338);
    // The box is 2 x 30 = 60 pixels wide, and one pixel at either edge may blend with the sky.
    EXPECT_GE(RowOf(kRed), 58);
    EXPECT_LE(RowOf(kRed), 60);
}

TEST_F(WindowTargetTest, ADenserWindowDrawsWithMorePixelsNotLargerOnes) {
    DrawInto(720, 1280);  // twice the pixels each way: 64 a unit
    const Image frame = Frame();
    EXPECT_EQ(frame.width, 720);
    // Two units are 128 pixels here, again less at most one blended pixel at either edge.
    EXPECT_GE(RowOf(kRed), 126);
    EXPECT_LE(RowOf(kRed), 128);
    // The edge is a one-pixel rim at the finer size, not two pixels of blur.
    int blended = 0;
    // Row 640 crosses the middle of the box. Pixels that are neither pure red nor pure sky are
    // counted, and two for each edge are let through.
    for (int x = 0; x < 720; ++x) {
        const Rgba8 p = frame.At(x, 640);
        blended += (p != kRed && p != kSky8) ? 1 : 0;
    }
    EXPECT_LE(blended, 4);
}

}  // namespace
}  // namespace pomki::test
