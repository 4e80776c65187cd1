#include <gmock/gmock.h>

#include <fstream>

#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

TEST(Runner, SameInputGivesTheSameDumpByteForByte) {
    TempDir dir;
    std::ofstream(dir.path() / "input.txt") << "3 down 0 0\n5 up 1 1\n";
    std::vector<std::string> dumps;
    for (int run = 0; run < 2; ++run) {
        auto dump = dir.path() / ("dump" + std::to_string(run) + ".json");
        RunResult r =
            RunPomki({"--headless", "--scene", "Sample", "--frames", "120", "--input",
                      (dir.path() / "input.txt").string(), "--data-dir",
                      (dir.path() / ("data" + std::to_string(run))).string(), "--cache-dir",
                      (dir.path() / "cache").string(), "--dump", dump.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        dumps.push_back(ReadFile(dump));
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_THAT(dumps[0], ::testing::HasSubstr("\"scene\": \"Sample\""));
    EXPECT_THAT(dumps[0], ::testing::HasSubstr("\"frame\": 120"));
    EXPECT_THAT(dumps[0], ::testing::HasSubstr("\"path\": \"RightMarker/Label\""));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data0" / "pomki.log"));
}

TEST(Runner, RefusalsExitNonZeroWithTheReason) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "content" / "scenes");
    std::ofstream(dir.path() / "content" / "scenes" / "Broken.yaml") << "objects:\n  - name: [\n";
    std::ofstream(dir.path() / "bad-input.txt") << "1 down 0\n";
    std::string data = (dir.path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    std::vector<Case> cases = {
        {{"--headless", "--content", (dir.path() / "content").string(), "--scene", "Broken"},
         3,
         "Broken.yaml:3:1: "},
        {{"--headless", "--scene", "NoSuchScene"}, 3, "no scene \"NoSuchScene\""},
        {{"--headless", "--scene", "Sample", "--input", (dir.path() / "bad-input.txt").string()},
         2,
         "bad-input.txt:1:3: down takes X and Y"},
        {{"--frames", "ten"}, 2, "--frames needs a whole number"},
        {{"--bogus"}, 2, "unknown option \"--bogus\""},
    };
    for (Case& c : cases) {
        c.args.push_back("--data-dir");
        c.args.push_back(data);
        RunResult r = RunPomki(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_THAT(r.output, ::testing::HasSubstr(c.says));
    }
}

}  // namespace
}  // namespace pomki::test
