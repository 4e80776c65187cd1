/*
 * Runs the game as a separate headless process and checks how a scripted answer to the quit dialog
 * ends or continues it. The constructor builds a reduced content folder and an input script, Run()
 * starts the program on them, and the tests read the exit code, the output and the frame number in
 * the dump.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

// A home screen that only has the back key's navigation, over the game's own settings.
class RunnerQuitTest : public ::testing::Test {
  protected:
    RunnerQuitTest() {
        content_ = dir_.path() / "content";
        const std::filesystem::path real = POMKI_CONTENT_DIR;
        // Also creates content_ itself, which the copies below need: copying a folder creates only
        // its last level.
        std::filesystem::create_directories(content_ / "scenes");
        // Without options, copy takes the files directly in a folder and leaves out its
        // subfolders.
        for (const char* folder : {"Settings", "StageSetting", "ProjectSettings"})
            std::filesystem::copy(real / folder, content_ / folder);
        // Only stage scenes are taken, so the real home screen is not copied and the small one
        // written below is used.
        for (const auto& e : std::filesystem::directory_iterator(real / "scenes")) {
            if (e.path().filename().string().starts_with("stage_"))
                std::filesystem::copy(e.path(), content_ / "scenes" / e.path().filename());
        }
        std::filesystem::copy(real / "templates", content_ / "templates");
        std::ofstream(content_ / "scenes" / "Home.yaml")
            << "objects:\n"
               "  - name: Navigation\n"
               "    components: [{type: UILoadScene}, {type: EscapeManager}]\n";
        std::ofstream(dir_.path() / "input.txt") << "2 key escape\n";
    }

    // `frames` is an upper limit: with "yes" the run ends in frame 3 of 600, with "no" it uses all
    // 30. Saves and cache go into the test's own temporary folder.
    RunResult Run(const char* answer, const char* frames) {
        return RunPomki({"--headless", "--no-render", "--content", content_.string(), "--frames",
                         frames, "--input", (dir_.path() / "input.txt").string(), "--dialog-answer",
                         answer, "--data-dir", (dir_.path() / "data").string(), "--cache-dir",
                         (dir_.path() / "cache").string(), "--dump",
                         (dir_.path() / "dump.json").string()});
    }

    TempDir dir_;
    std::filesystem::path content_;
};

TEST_F(RunnerQuitTest, YesEndsTheRunWithExitZeroAfterTheAnswer) {
    RunResult r = Run("yes", "600");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output,
                ::testing::HasSubstr("dialog \"ゲームを終了しますか？\" [Yes / No]: Yes"));
    // Asked in frame 2, answered at the start of frame 3, which still finishes.
    EXPECT_THAT(ReadFile(dir_.path() / "dump.json"), ::testing::HasSubstr("\"frame\": 3,"));
}

TEST_F(RunnerQuitTest, NoKeepsTheGameRunning) {
    RunResult r = Run("no", "30");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, ::testing::HasSubstr("[Yes / No]: No (scripted)"));
    EXPECT_THAT(ReadFile(dir_.path() / "dump.json"), ::testing::HasSubstr("\"frame\": 30,"));
}

}  // namespace
}  // namespace pomki::test
