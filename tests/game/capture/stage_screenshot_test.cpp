/*
 * Checks the picture taken when a stage is cleared, from the PNG on disk to the thumbnail shown in
 * stage select. The first test plays a recorded solution twice and compares the files, so the
 * second clear must overwrite both picture and thumbnail. The second test runs the capture routine
 * by itself in a world without drawing, where no picture can arrive, and measures how the wait
 * ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "capture/screenshot_captor.h"
#include "capture/stage_thumbnail.h"
#include "game/capture/capture_fixture.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/render/image.h"
#include "platform/ui/ui_image.h"
#include "support/run_pomki.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTimeoutWarning =
    "待機時間が上限に達しました！正常にスクリーンショットが保存できていません！";

using StageScreenshotTest = CaptureStageTest;

TEST_F(StageScreenshotTest, ASecondClearReplacesThePictureAndStageSelectShowsIt) {
    ASSERT_TRUE(Load("stage_1"));
    LogCapture log;
    PlaySolution("stage_1");
    ASSERT_EQ(gm()->gameState, GameState::StageClear);
    const fs::path picture = dataDir() / "stage_1.png";
    const std::string first = ReadFile(picture);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(log.Count("SS撮影完了"), 1);
    EXPECT_FALSE(log.Contains(kTimeoutWarning));
    std::optional<Image> full = Image::LoadPng(picture);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 360);
    EXPECT_EQ(full->height, 640);

    // The second clear is drawn later in the stage's life: another picture.
    ASSERT_TRUE(Load("stage_1"));
    PlayCounting(45);
    PlaySolution("stage_1");
    ASSERT_EQ(gm()->gameState, GameState::StageClear);
    const std::string second = ReadFile(picture);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    // The log capture spans both clears, so the count adds up to one for each.
    EXPECT_EQ(log.Count("SS撮影完了"), 2);

    std::optional<Image> thumb = Image::LoadPng(StageThumbnail::PathFor(picture));
    ASSERT_TRUE(thumb);
    // A quarter of the picture each way: 360 / 4 = 90 and 640 / 4 = 160.
    EXPECT_EQ(thumb->width, 90);
    EXPECT_EQ(thumb->height, 160);
    // Shrinks the file now on disk and compares whole images, so a thumbnail left over from the
    // first clear would not match.
    EXPECT_EQ(*thumb, StageThumbnail::Shrink(*Image::LoadPng(picture)))
        << "the thumbnail is the new picture's";

    ASSERT_TRUE(Load("StageSelect_1-10"));
    PlayCounting(2);
    GameObject* button = GameObject::Find("Canvas/StageList/Viewport/Content/stage_1");
    ASSERT_NE(button, nullptr);
    UIImage* shot = button->children().at(2)->GetComponent<UIImage>();
    ASSERT_TRUE(shot && shot->sprite);
    EXPECT_EQ(shot->sprite->image(), *thumb);
}

// A host for the routine in a world that draws nothing.
class ScreenshotHost : public Component {
    POMKI_COMPONENT(ScreenshotHost, Component)
};
POMKI_REGISTER(ScreenshotHost);

class ScreenshotWaitTest : public WorldTest {};

TEST_F(ScreenshotWaitTest, WithoutAPictureTheWaitEndsAfterTwoSecondsEvenAtTimeScaleZero) {
    world_->ResetActiveScene("Blank");
    ScreenshotHost* host = world_->CreateObject("Host")->AddComponent<ScreenshotHost>();
    // Game time stands still from here, so a wait measured in scaled time would not end.
    Time::SetTimeScale(0);
    LogCapture log;
    int called = 0;
    host->StartRoutine(ScreenshotCaptor::Capture("stage_9.png", [&] { ++called; }));
    // At 60 frames a second this is about 1.67 s, short of the limit; the next 30 frames bring it
    // to about 2.17 s, past it.
    Frames(100);
    EXPECT_EQ(called, 0);
    Frames(30);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log.Count(kTimeoutWarning), 1);
    // Another second shows that the callback is not repeated after the timeout.
    Frames(60);
    EXPECT_EQ(called, 1);
    // The scale is global and would otherwise carry over into later tests.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace pomki::test
