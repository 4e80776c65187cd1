/*
 * Starts the runner as a user would, with command-line arguments passed through RunPomki, and
 * judges it only by its exit code, its printed output and the files it leaves. Each test works
 * inside its own TempDir, so scripts, data folders, dumps and timing files of one test cannot
 * reach another. Runs that are compared with each other differ in one respect, such as the run
 * number or the drawing switch, and their dumps are then compared as whole strings.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

TEST(Runner, SameInputGivesTheSameDumpByteForByte) {
    TempDir dir;
    // A press at frame 3 and a release at frame 5, both well inside the 120 frames, so the
    // compared runs include input.
    std::ofstream(dir.path() / "input.txt") << "3 down 0 0\n5 up 1 1\n";
    std::vector<std::string> dumps;
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own dump and data folder, so the second does not start from what the
        // first saved. The cache folder is shared, so the second run may find it already filled
        // and must still give the same dump.
        auto dump = dir.path() / ("dump" + std::to_string(run) + ".json");
        RunResult r =
            RunPomki({"--headless", "--scene", "Sample", "--frames", "120", "--input",
                      (dir.path() / "input.txt").string(), "--data-dir",
                      (dir.path() / ("data" + std::to_string(run))).string(), "--cache-dir",
                      (dir.path() / "cache").string(), "--dump", dump.string()});
        // Stops here on a failed run, before its dump is read and compared.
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
    // The Y coordinate is missing. The error points at the word "down", which starts in column 3,
    // after the "1" and a space.
    std::ofstream(dir.path() / "bad-input.txt") << "1 down 0\n";
    std::string data = (dir.path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // The expected codes fall into three groups: 3 for a scene that cannot be loaded, 2 for a bad
    // option or input script, and 1 for an output file that cannot be written. The last case names
    // a folder "no" that is never made, so its file cannot be opened.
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
        {{"--no-render"}, 2, "--no-render needs --headless"},
        {{"--headless", "--no-render", "--screenshot", "3:shot.png"},
         2,
         "--screenshot cannot be taken with --no-render"},
        {{"--headless", "--no-render", "--record"}, 2, "--record cannot record with --no-render"},
        {{"--headless", "--scene", "Sample", "--frame-times",
          (dir.path() / "no" / "f.csv").string()},
         1,
         "cannot write the frame times"},
    };
    for (Case& c : cases) {
        c.args.push_back("--data-dir");
        c.args.push_back(data);
        RunResult r = RunPomki(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        // Only a part of the message is matched, because file errors carry the path of the
        // temporary folder, which changes from run to run.
        EXPECT_THAT(r.output, ::testing::HasSubstr(c.says));
    }
}

// A stage played with its solution draws, or does not, and plays the same game: the clear's
// screenshot is the one thing missing, and its request is refused in the log.
TEST(Runner, NoRenderPlaysTheSameStageAndRefusesTheScreenshot) {
    TempDir dir;
    const std::string solution = std::string(POMKI_CONTENT_DIR) + "/solutions/stage_5.txt";
    std::vector<std::string> dumps;
    for (bool draw : {true, false}) {
        // The test does not create this folder, yet the dump is to be written into it, so the
        // runner has to make its data folder before it writes the dump.
        const auto data = dir.path() / (draw ? "drawn" : "undrawn");
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "stage_5",
                                         "--frames",
                                         "300",
                                         "--input",
                                         solution,
                                         "--data-dir",
                                         data.string(),
                                         "--dump",
                                         (data / "dump.json").string()};
        if (!draw) args.push_back("--no-render");
        RunResult r = RunPomki(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The screenshot must exist when drawing and must be absent otherwise, so one comparison
        // with draw covers both runs.
        EXPECT_EQ(std::filesystem::exists(data / "stage_5.png"), draw);
        EXPECT_EQ(r.output.find("no screenshot while nothing is drawn") != std::string::npos, !draw)
            << r.output;
        dumps.push_back(ReadFile(data / "dump.json"));
    }
    // Without this check, two runs that both failed to clear the stage would still have equal
    // dumps and pass.
    EXPECT_THAT(dumps[0], ::testing::HasSubstr("\"CurrentGotSeeds\": 2")) << "cleared";
    EXPECT_EQ(dumps[0], dumps[1]);
}

// --frame-times writes a header and one row per frame: the frame number and four costs in
// milliseconds, with or without drawing.
TEST(Runner, FrameTimesHaveOneRowOfCostsPerFrame) {
    TempDir dir;
    for (bool draw : {true, false}) {
        const auto csv = dir.path() / (draw ? "drawn.csv" : "undrawn.csv");
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Sample",
                                         "--frames",
                                         "20",
                                         "--data-dir",
                                         (dir.path() / "data").string(),
                                         "--frame-times",
                                         csv.string()};
        if (!draw) args.push_back("--no-render");
        RunResult r = RunPomki(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::istringstream lines(ReadFile(csv));
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, "frame,input_logic_ms,physics_ms,draw_ms,present_ms");
        // Counted up before each comparison, so the rows must be numbered 1 to 20 with no gap or
        // repeat.
        int frame = 0;
        double drawn = 0;
        while (std::getline(lines, line)) {
            ++frame;
            int number = 0;
            double logic = -1, physics = -1, drawing = -1, present = -1;
            // sscanf returns how many values it converted, so 5 means the frame number and all
            // four costs were read. A short or malformed row stops the test before its values are
            // used.
            ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%lf,%lf", &number, &logic, &physics,
                                  &drawing, &present),
                      5)
                << line;
            EXPECT_EQ(number, frame);
            // Only the input and logic cost has to be above zero on every frame; the other costs
            // may be written as 0.
            EXPECT_GT(logic, 0) << line;
            EXPECT_GE(physics, 0) << line;
            EXPECT_GE(present, 0) << line;
            // Drawing is judged by its sum, since a single frame may show 0. The sum is checked
            // only for the run that draws.
            drawn += drawing;
        }
        EXPECT_EQ(frame, 20);
        if (draw) {
            EXPECT_GT(drawn, 0);
        }
    }
}

}  // namespace
}  // namespace pomki::test
