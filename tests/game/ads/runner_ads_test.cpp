/*
 * Runs the game binary headless on stage_1 with different ad options and judges it from outside,
 * by its exit code, its output and the state it dumps. Run writes the input script to a file in
 * the test's folder and starts the game with that folder for data, cache and dump. Dump reads what
 * that run left, so it has to come after Run.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

// The game binary with the ad options a headless run takes.
class RunnerAdsTest : public ::testing::Test {
  protected:
    RunResult Run(const std::string& input, std::vector<std::string> extra, int frames) {
        std::ofstream(dir_.path() / "input.txt") << input;
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "stage_1",
                                         "--frames",
                                         std::to_string(frames),
                                         "--input",
                                         (dir_.path() / "input.txt").string(),
                                         "--data-dir",
                                         (dir_.path() / "data").string(),
                                         "--cache-dir",
                                         (dir_.path() / "cache").string(),
                                         "--dump",
                                         (dir_.path() / "dump.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPomki(args);
    }
    std::string Dump() { return ReadFile(dir_.path() / "dump.json"); }

    // The framework makes a new fixture for each test, so saved data and cache do not pass from
    // one test to the next.
    TempDir dir_;
};

// A retry (the hint unlocks), then a tap on the hint button.
const char* kRetryThenHint =
    "10 tap BtnRetry/Canvas/Button\n"
    "90 tap BtnHINT/Canvas/Button\n";

TEST_F(RunnerAdsTest, WithNoAdsEveryLoadFailsAndTheStageStillClears) {
    std::string solution =
        ReadFile(std::filesystem::path(POMKI_CONTENT_DIR) / "solutions" / "stage_1.txt");
    ASSERT_FALSE(solution.empty());
    RunResult r = Run(solution, {"--ads", "none"}, 900);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, ::testing::HasSubstr(
                              "HandleRewardBasedVideoFailedToLoad event received with message: "
                              "No ad provider"));
    EXPECT_THAT(r.output, ::testing::HasSubstr("ステージクリア"));
}

TEST_F(RunnerAdsTest, ScriptedAnswersComeFromTheCommandLine) {
    RunResult r = Run(kRetryThenHint, {"--ad-load", "reward=fail"}, 120);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, ::testing::HasSubstr("DLOGDisplayRewardボタンをおした"));
    // The dump holds the line break in escaped form, so the text to look for is a backslash and an
    // n, not a real newline.
    EXPECT_THAT(Dump(), ::testing::HasSubstr("エラー\\nだよ…"));
}

// The point fits a 360 by 640 screen with 32 pixels to a world unit, measured from the centre:
// (328 - 180) / 32 = 4.625 and (608 - 320) / 32 = 9. The press comes at frame 200, at most 110
// frames after the hint tap at 90.
TEST_F(RunnerAdsTest, TheHouseVideoClosedWithItsButtonBeforeTheEndGivesNoHint) {
    // The close button sits at the top right: screen point (328, 608), world (4.625, 9).
    RunResult r = Run(std::string(kRetryThenHint) + "200 down 4.625 9\n201 up 4.625 9\n",
                      {"--ads", "house"}, 400);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, ::testing::HasSubstr("TAP ANDROID"));
    EXPECT_THAT(r.output, ::testing::HasSubstr("DLOG広告みてないぽ"));
    EXPECT_THAT(r.output, ::testing::Not(::testing::HasSubstr("DLOG報酬ゲット")));
}

TEST_F(RunnerAdsTest, TheHouseVideoWatchedToTheEndGivesTheHint) {
    // The same button is pressed at frame 420, 330 frames after the hint tap, by when the reward
    // has been earned.
    RunResult r = Run(std::string(kRetryThenHint) + "420 down 4.625 9\n421 up 4.625 9\n",
                      {"--ads", "house"}, 560);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, ::testing::HasSubstr("DLOG報酬ゲット"));
    EXPECT_THAT(Dump(), ::testing::HasSubstr("ひらめいた"));
}

}  // namespace
}  // namespace pomki::test
