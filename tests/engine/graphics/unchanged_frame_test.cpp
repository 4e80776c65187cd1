// Frames that change nothing are left undone, frames that change a little are drawn only where
// they change, and either way the target holds what drawing the whole frame would give.
#include <gtest/gtest.h>

#include "engine/graphics/render_fixture.h"
#include "platform/graphics/sprite_renderer.h"

namespace pomki::test {
namespace {

class UnchangedFrameTest : public RenderTest {
  protected:
    UnchangedFrameTest() {
        render_->SetKeepUnchangedFrames(true);
        camera_ = MakeCamera("Main", kSky);
        box_ = Add<SpriteRenderer>("Box");
        box_->size = {2, 2};
        box_->color = {1, 0, 0, 1};
    }
    // The frame drawn whole from the world as it stands, to compare with what the target holds.
    Image DrawnWhole() {
        render_->Repaint();
        render_->Render();
        return render_->ReadFrame();
    }
    Camera* camera_ = nullptr;
    SpriteRenderer* box_ = nullptr;
};

TEST_F(UnchangedFrameTest, AFrameThatChangesNothingIsNotDrawnAgain) {
    const Image first = Frame();
    EXPECT_TRUE(render_->drewFrame());
    EXPECT_EQ(render_->framesDrawn(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame(), first);  // screenshots and the recorder still read the whole frame
        EXPECT_FALSE(render_->drewFrame());
    }
    EXPECT_EQ(render_->framesDrawn(), 1);
}

// A move of one box draws the pixels around where it was and where it is, and no others; the
// target then holds what a whole frame draws.
TEST_F(UnchangedFrameTest, AMoveIsDrawnWhereItReachesAndNowhereElse) {
    Frame();
    box_->transform().SetLocalPosition({1, 0.5f, 0});
    const Image moved = Frame();
    ASSERT_TRUE(render_->drewFrame());
    const SDL_Rect area = render_->drawnArea();
    // The box spans 64 pixels from (148, 288); moved 32 right and 16 up.
    EXPECT_LE(area.x, 148);
    EXPECT_LE(area.y, 272);
    EXPECT_GE(area.x + area.w, 148 + 32 + 64);
    EXPECT_GE(area.y + area.h, 288 + 64);
    EXPECT_LT(area.w, 110);
    EXPECT_LT(area.h, 90);
    EXPECT_EQ(AtWorld(moved, 0.1f, 0.1f), kRed);
    EXPECT_EQ(AtWorld(moved, -0.9f, -0.9f), kSky8);  // where it was and is no longer
    EXPECT_EQ(moved, DrawnWhole());
}

TEST_F(UnchangedFrameTest, WhatChangesTheWholeFrameDrawsItWhole) {
    struct Change {
        const char* what;
        void (*apply)(Camera&, SpriteRenderer&);
    };
    for (Change c :
         {Change{"the background",
                 [](Camera&cam, SpriteRenderer&) {
                     cam.backgroundColor = {0, 0.5f, 0, 1};
                 }},
          Change{"a renderer gone", [](Camera&, SpriteRenderer&box) { box.SetEnabled(false); }}}) {
        Frame();
        c.apply(*camera_, *box_);
        const Image frame = Frame();
        ASSERT_TRUE(render_->drewFrame()) << c.what;
        const SDL_Rect area = render_->drawnArea();
        EXPECT_EQ(area.w, 360) << c.what;
        EXPECT_EQ(area.h, 640) << c.what;
        EXPECT_EQ(frame, DrawnWhole()) << c.what;
    }
}

TEST_F(UnchangedFrameTest, ARepaintDrawsTheNextFrameWhole) {
    Frame();
    Frame();
    EXPECT_FALSE(render_->drewFrame());
    render_->Repaint();
    Frame();
    EXPECT_TRUE(render_->drewFrame());
    EXPECT_EQ(render_->drawnArea().w, 360);
    EXPECT_EQ(render_->framesDrawn(), 2);
}

// Headless runs draw every frame, as they always did.
TEST_F(RenderTest, HeadlessEveryFrameIsDrawn) {
    MakeCamera("Main", kSky);
    const Image first = Frame();
    EXPECT_EQ(Frame(), first);
    EXPECT_TRUE(render_->drewFrame());
    EXPECT_EQ(render_->framesDrawn(), 2);
    EXPECT_EQ(render_->drawnArea().w, 360);
}

}  // namespace
}  // namespace pomki::test
