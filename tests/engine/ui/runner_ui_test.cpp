#include <gmock/gmock.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace pomki::test {
namespace {

using ::testing::HasSubstr;

// The game binary's output and exit code for fixed arguments.
int RunPomki(const std::vector<std::string>& args, std::string& output) {
    std::string command = POMKI_BINARY;
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) output.append(buf.data(), n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The runner makes the UI's event system itself: scripted taps reach the
// widgets of a scene through it, and their authored lists run.
TEST(RunnerUi, ScriptedTapsWorkTheWidgetsOfAScene) {
    TempDir dir;
    std::ofstream(dir.path() / "taps.txt") << "2 tap Canvas/BGMToggle\n4 tap Canvas/Reset\n";
    std::string output;
    int code =
        RunPomki({"--headless", "--content", POMKI_TEST_DATA_DIR "/ui", "--scene", "Options",
                  "--frames", "8", "--input", (dir.path() / "taps.txt").string(), "--data-dir",
                  (dir.path() / "data").string(), "--cache-dir", (dir.path() / "cache").string(),
                  "--dump", (dir.path() / "dump.json").string()},
                 output);
    ASSERT_EQ(code, 0) << output;
    std::ifstream in(dir.path() / "dump.json");
    std::stringstream dump;
    dump << in.rdbuf();
    EXPECT_THAT(dump.str(), HasSubstr("\"isOn\": true"));
    // The switch's change list gave its new state to the indicator's SetActive.
    const std::string text = dump.str();
    size_t indicator = text.find("\"path\": \"Canvas/MusicOn\"");
    ASSERT_NE(indicator, std::string::npos);
    EXPECT_EQ(text.substr(text.find("\"active\": ", indicator), 14), "\"active\": true");
    EXPECT_THAT(dump.str(), HasSubstr("\"value\": 0.75"));
    EXPECT_THAT(dump.str(), HasSubstr("\"text\": \"できた！\""));
}

}  // namespace
}  // namespace pomki::test
