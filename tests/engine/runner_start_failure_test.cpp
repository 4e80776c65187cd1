#include <gmock/gmock.h>

#include <fstream>

#include "platform/render/font_lookup.h"
#include "platform/runner/desktop_window.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A game that cannot start says why in one sentence and ends, never aborts or hangs.
TEST(RunnerStartFailure, EachMissingPieceIsOnePlainSentence) {
    TempDir dir;
    std::ofstream(dir.path() / "no-fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig/>\n";
    const std::string data = (dir.path() / "data").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        RunSetup setup;
        std::string says;
    };
    std::vector<Case> cases = {
        {"no content",
         {"--headless", "--content", (dir.path() / "gone").string()},
         {},
         "The game's content is not in " + (dir.path() / "gone").string()},
        {"no font",
         {"--headless"},
         {{}, {{"FONTCONFIG_FILE", (dir.path() / "no-fonts.conf").string()}}, {}},
         NoJapaneseFontSentence()},
        // Without a display SDL would open its invisible window; the windowed game refuses it.
        {"no display",
         {"--frames", "600"},
         {{}, {}, {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}},
         DesktopWindow::NoDisplaySentence()},
    };
    for (Case& c : cases) {
        std::vector<std::string> argv = {POMKI_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.insert(argv.end(), {"--data-dir", data});
        RunResult r = RunProgram(argv, c.setup);
        EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.output;
        EXPECT_EQ(Count(r.output, c.says), 1) << c.what << "\n" << r.output;
    }
}

// Asked for by name, the invisible driver plays: that is how tests run the windowed game.
TEST(RunnerStartFailure, TheInvisibleDriverPlaysWhenAskedFor) {
    TempDir dir;
    // The window's renderer makes SDL load and unload the system's EGL and Mesa, which leave
    // allocations LeakSanitizer cannot even name; the sanitised game's own leaks are checked by
    // every other run of it.
    RunResult r = RunProgram(
        {POMKI_BINARY, "--frames", "5", "--data-dir", dir.path().string()},
        {{}, {{"SDL_VIDEODRIVER", "offscreen"}, {"ASAN_OPTIONS", "detect_leaks=0"}}, {}});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(dir.path() / "window.yaml"), "width: 360\nheight: 640\n")
        << "the window's size is kept for the next run";
}

}  // namespace
}  // namespace pomki::test
