#include <gmock/gmock.h>

#include <fstream>

#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

using ::testing::HasSubstr;

// The runner makes the UI's event system itself: scripted taps reach the
// widgets of a scene through it, and their authored lists run.
TEST(RunnerUi, ScriptedTapsWorkTheWidgetsOfAScene) {
    TempDir dir;
    std::ofstream(dir.path() / "taps.txt") << "2 tap Canvas/BGMToggle\n4 tap Canvas/Reset\n";
    RunResult r =
        RunPomki({"--headless", "--no-render", "--content", POMKI_TEST_DATA_DIR "/ui", "--scene",
                  "Options", "--frames", "8", "--input", (dir.path() / "taps.txt").string(),
                  "--data-dir", (dir.path() / "data").string(), "--cache-dir",
                  (dir.path() / "cache").string(), "--dump", (dir.path() / "dump.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string text = ReadFile(dir.path() / "dump.json");
    EXPECT_THAT(text, HasSubstr("\"isOn\": true"));
    // The switch's change list gave its new state to the indicator's SetActive.
    size_t indicator = text.find("\"path\": \"Canvas/MusicOn\"");
    ASSERT_NE(indicator, std::string::npos);
    EXPECT_EQ(text.substr(text.find("\"active\": ", indicator), 14), "\"active\": true");
    EXPECT_THAT(text, HasSubstr("\"value\": 0.75"));
    EXPECT_THAT(text, HasSubstr("\"text\": \"できた！\""));
}

}  // namespace
}  // namespace pomki::test
