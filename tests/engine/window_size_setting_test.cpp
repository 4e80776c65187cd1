/*
 * Checks that a saved window size comes back on the next load, and that a file with bad contents
 * or a symbolic link in its place yields no size. Each test works in a temporary folder of its
 * own, and the refusals are checked through the captured log as well as the result.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "platform/files/atomic_file.h"
#include "platform/log/log.h"
#include "platform/runner/window_size_setting.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

TEST(WindowSizeSetting, KeepsTheSizeBetweenRuns) {
    TempDir dir;
    EXPECT_FALSE(WindowSizeSetting::Load(dir.path())) << "a first run has none";
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // argument at the comma inside the braces.
    ASSERT_TRUE((WindowSizeSetting{540, 960}.Save(dir.path())));
    ASSERT_TRUE((WindowSizeSetting{720, 1280}.Save(dir.path()))) << "a later size replaces it";
    auto kept = WindowSizeSetting::Load(dir.path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 720);
    EXPECT_EQ(kept->height, 1280);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_FALSE(IsAtomicFileTemporary(entry.path())) << "left behind: " << entry.path();
    }
}

TEST(WindowSizeSetting, ADoubtfulFileOpensTheGameAtItsOwnSize) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The places are line and column, both counted from 1: in "height: 100" the value starts after
    // eight characters, hence 2:9, and in "width: 99999" after seven, hence 1:8.
    for (Case c : {Case{"width: [\n", "window.yaml:2:1: "},
                   Case{"width: 540\n", "window.yaml:1:1: the window size has no height"},
                   Case{"width: 540\nheight: 100\n", "window.yaml:2:9: height must be"},
                   Case{"width: 99999\nheight: 960\n", "window.yaml:1:8: width must be"},
                   Case{"width: 540.5\nheight: 960\n", "width must be a whole number"},
                   Case{"- 540\n- 960\n", "window.yaml:1:1: expected width and height"}}) {
        TempDir dir;
        std::ofstream(dir.path() / "window.yaml") << c.text;
        LogCapture log;
        EXPECT_FALSE(WindowSizeSetting::Load(dir.path())) << c.text;
        // On failure the first captured line is printed, if there is one, to show what was said
        // instead.
        EXPECT_TRUE(log.Contains(c.says))
            << c.text << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

TEST(WindowSizeSetting, NeverWritesThroughASymlink) {
    TempDir dir;
    const fs::path elsewhere = dir.path() / "precious.txt";
    std::ofstream(elsewhere) << "keep me";
    // The link has the setting's own file name, so both saving and loading run into it.
    fs::create_symlink(elsewhere, dir.path() / "window.yaml");
    LogCapture log;
    EXPECT_FALSE((WindowSizeSetting{540, 960}.Save(dir.path())));
    EXPECT_TRUE(log.Contains("the window size was not saved"));
    EXPECT_EQ(ReadFile(elsewhere), "keep me");
    EXPECT_FALSE(WindowSizeSetting::Load(dir.path())) << "nor reads through one";
}

}  // namespace
}  // namespace pomki::test
