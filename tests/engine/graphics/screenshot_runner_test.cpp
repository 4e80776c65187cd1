/*
 * Tests the runner's --screenshot option from both ends: the PNG files a run leaves behind and the
 * way the argument is parsed. The picture tests run the Shapes scene into temporary folders and
 * compare the files with a frame drawn in this process or with a second run. The parsing tests
 * call ParseRunnerOptions directly and need no world.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/graphics/render_fixture.h"
#include "platform/runner/options.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

// Runs the Shapes scene headless for 12 frames with screenshots at frames 5 and 10.
void RunShapes(const std::filesystem::path& dir) {
    // Data and cache go under the caller's folder, so runs given separate folders share neither.
    RunResult r =
        RunPomki({"--headless", "--content", GraphicsContent().string(), "--scene", "Shapes",
                  "--frames", "12", "--data-dir", (dir / "data").string(), "--cache-dir",
                  (dir / "cache").string(), "--screenshot", "5:" + (dir / "five.png").string(),
                  "--screenshot", "10:" + (dir / "ten.png").string()});
    // A failed ASSERT leaves only this function; the calling test carries on to its own checks of
    // the files.
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

class ScreenshotRun : public RenderTest {};

TEST_F(ScreenshotRun, TheRunnersScreenshotIsTheFrameTheSystemDrew) {
    TempDir dir;
    RunShapes(dir.path());
    const auto ten = Image::LoadPng(dir.path() / "ten.png");
    const auto five = Image::LoadPng(dir.path() / "five.png");
    ASSERT_TRUE(ten && five);
    EXPECT_NE(*five, *ten);  // the sparkles and the breathing moved on

    // The same scene in this process, through a render system of our own.
    ASSERT_TRUE(world_->LoadSceneNow("Shapes"));
    // Brings this world to the frame the runner shot as "10:". The pictures can be equal only if
    // the scene advances by the same steps in both.
    Frames(10);
    EXPECT_EQ(render_->ReadFrame(), *ten);
}

TEST(ScreenshotOption, TheSameRunGivesTheSamePngBytes) {
    TempDir first, second;
    RunShapes(first.path());
    RunShapes(second.path());
    // Bytes are compared, not pixels, so the encoding must repeat as well. The check for empty
    // keeps two empty reads from passing as equal.
    const std::string a = ReadFile(first.path() / "ten.png");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(second.path() / "ten.png"));
}

TEST(ScreenshotOption, IsReadAsFrameColonFileAndMayRepeat) {
    std::string error;
    auto o =
        ParseRunnerOptions({"--screenshot", "10:/tmp/a.png", "--screenshot", "3:b:c.png"}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].frame, 10);
    EXPECT_EQ(o->screenshots[0].file, "/tmp/a.png");
    EXPECT_EQ(o->screenshots[1].frame, 3);
    EXPECT_EQ(o->screenshots[1].file, "b:c.png");  // only the first colon separates
}

TEST(ScreenshotOption, RefusesWhatIsNotFrameColonFile) {
    // In turn: no colon, a word for the frame, zero, a negative frame, no file, no frame, and
    // letters after the number. Frames therefore count from 1.
    for (const char* bad : {"10", "ten:a.png", "0:a.png", "-2:a.png", "5:", ":a.png", "5x:a.png"}) {
        std::string error;
        EXPECT_FALSE(ParseRunnerOptions({"--screenshot", bad}, error)) << bad;
        EXPECT_NE(error.find("--screenshot needs FRAME:FILE"), std::string::npos) << error;
    }
    std::string error;
    // An option with nothing after it gets a different message from one with a malformed value.
    EXPECT_FALSE(ParseRunnerOptions({"--screenshot"}, error));
    EXPECT_NE(error.find("needs a value"), std::string::npos) << error;
}

}  // namespace
}  // namespace pomki::test
