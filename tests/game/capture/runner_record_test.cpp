#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/movie_probe.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// The game binary, headless, asked to record: the attempt its solution plays is in slot 2,
// the same movie twice over (the run goes by game time); without the flag nothing is recorded.
TEST(RunnerRecordTest, RecordsOnlyWhenAskedAndTheSameRunGivesTheSameMovie) {
    TempDir dir;
    const std::string solution =
        (fs::path(POMKI_CONTENT_DIR) / "solutions" / "stage_1.txt").string();
    auto run = [&](const std::string& name, bool record) {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "stage_1",
                                         "--frames",
                                         "600",
                                         "--input",
                                         solution,
                                         "--data-dir",
                                         (dir.path() / name).string(),
                                         "--cache-dir",
                                         (dir.path() / (name + "-cache")).string()};
        if (record) args.push_back("--record");
        RunResult r = RunPomki(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return dir.path() / name / "2-movie.mp4";
    };
    const fs::path first = run("a", true);
    const fs::path second = run("b", true);
    MovieProbe probe = ProbeMovie(first);
    ASSERT_TRUE(probe.opened);
    EXPECT_GT(probe.videoFrames, 300);
    EXPECT_TRUE(probe.hasSound);
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    EXPECT_TRUE(fs::is_empty(dir.path() / "a-cache" / "sessions"));
    EXPECT_FALSE(fs::exists(run("c", false)));
}

}  // namespace
}  // namespace pomki::test
