#include <gmock/gmock.h>

#include <fstream>

#include "platform/render/image.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

// The window's behaviour as the runner's scripted events reach it.
class RunnerWindowTest : public ::testing::Test {
  protected:
    // Runs `scene` headless for `frames` frames with `script`, and returns the dump.
    std::string Dump(const std::string& scene, int frames, const std::string& script,
                     std::vector<std::string> extra = {}) {
        const std::string run = std::to_string(runs_++);
        const auto input = dir_.path() / ("input" + run + ".txt");
        const auto dump = dir_.path() / ("dump" + run + ".json");
        std::ofstream(input) << script;
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         scene,
                                         "--frames",
                                         std::to_string(frames),
                                         "--input",
                                         input.string(),
                                         "--data-dir",
                                         (dir_.path() / ("data" + run)).string(),
                                         "--cache-dir",
                                         (dir_.path() / "cache").string(),
                                         "--dump",
                                         dump.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = RunPomki(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadFile(dump);
    }
    // The dump without its frame count.
    static std::string WithoutFrame(std::string dump) {
        const size_t at = dump.find("\"frame\": ");
        if (at != std::string::npos) dump.erase(at, dump.find('\n', at) - at);
        return dump;
    }

    TempDir dir_;
    int runs_ = 0;
};

// Sixty frames away from the game leave it exactly as sixty frames fewer would: nothing moved,
// no time passed, the music (Home plays it) held its place.
TEST_F(RunnerWindowTest, FramesOutOfFocusChangeNothing) {
    for (const char* scene : {"Home", "stage_1"}) {
        const std::string away = Dump(scene, 150, "30 focus-lost\n90 focus-gained\n");
        const std::string present = Dump(scene, 90, "");
        EXPECT_THAT(away, ::testing::HasSubstr("\"frame\": 150"));
        EXPECT_EQ(WithoutFrame(away), WithoutFrame(present)) << scene;
        EXPECT_THAT(away, ::testing::HasSubstr("\"focused\": true"));
    }
    const std::string stillAway = Dump("Home", 150, "30 focus-lost\n");
    EXPECT_THAT(stillAway, ::testing::HasSubstr("\"focused\": false"));
    EXPECT_NE(WithoutFrame(stillAway), WithoutFrame(Dump("Home", 150, "")));
}

// Whatever shape the window takes, the game's screen keeps its 9:16 shape inside it: a
// screenshot (the screen without its bars) is the largest 9:16 picture the window holds.
TEST_F(RunnerWindowTest, AResizedWindowKeepsTheScreensAspect) {
    struct Case {
        int width, height;
        int shotWidth, shotHeight;
    };
    for (Case c : {Case{360, 640, 360, 640}, Case{720, 720, 405, 720}, Case{1080, 1920, 1080, 1920},
                   Case{1080, 2340, 1080, 1920}, Case{1280, 640, 360, 640}}) {
        const auto shot = dir_.path() / ("shot" + std::to_string(c.width) + "x" +
                                         std::to_string(c.height) + ".png");
        const std::string dump =
            Dump("stage_1", 4,
                 "2 resize " + std::to_string(c.width) + " " + std::to_string(c.height) + "\n",
                 {"--screenshot", "3:" + shot.string()});
        EXPECT_THAT(dump, ::testing::HasSubstr("\"width\": " + std::to_string(c.width)));
        std::optional<Image> image = Image::LoadPng(shot);
        ASSERT_TRUE(image) << shot;
        EXPECT_EQ(image->width, c.shotWidth) << c.width << "x" << c.height;
        EXPECT_EQ(image->height, c.shotHeight) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace pomki::test
