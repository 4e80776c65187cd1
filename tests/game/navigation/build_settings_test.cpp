/*
 * Loads the build settings in three ways: the shipped file, deliberately malformed files, and the
 * startup hook that passes the screen values on to Screen. The tests write small content folders
 * of their own and either open them directly through Content or put them in content_ and restart
 * the world. Direct loading reports bad settings as a LoadError, while the startup hook turns the
 * same error into a log line.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "core/build_settings.h"
#include "options/set_resolution.h"
#include "platform/camera/camera.h"
#include "platform/content/content.h"
#include "platform/core/runtime_load.h"
#include "platform/log/log.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

class BuildSettingsTest : public WorldTest {
  protected:
    BuildSettingsTest() : WorldTest(POMKI_CONTENT_DIR) {}

    // A content folder holding only this settings file.
    std::filesystem::path ContentWith(const std::string& yaml) {
        // The counter gives content1, content2 and so on, so a test can make several folders
        // without one overwriting another.
        std::filesystem::path root = dir_.path() / ("content" + std::to_string(++made_));
        std::filesystem::create_directories(root / "Settings");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a caller loads it.
        std::ofstream(root / "Settings" / "BuildSettings.yaml") << yaml;
        return root;
    }
    int made_ = 0;
};

TEST_F(BuildSettingsTest, TheShippedSettings) {
    std::shared_ptr<const BuildSettings> s = BuildSettings::Load();
    EXPECT_EQ(s->socialPageUrl, "https://x.com/pomki_game");
    EXPECT_EQ(s->screen.width, 360);
    EXPECT_EQ(s->screen.height, 640);
    EXPECT_FALSE(s->screen.fullScreen);
    EXPECT_EQ(s->screen.refreshRate, 60);
}

TEST_F(BuildSettingsTest, MalformedSettingsAreRefusedWithLineAndReason) {
    const std::string screen =
        "screen: {width: 360, height: 640, fullScreen: false, refreshRate: 60}\n";
    struct Case {
        std::string yaml;
        int line;
        const char* reason;
    };
    for (const Case& c : {
             Case{"socialPageUrl: http://x.com/pomki_game\n" + screen, 1,
                  "socialPageUrl must be an https:// address"},
             Case{"socialPageUrl: https://x.com\n", 1, "missing \"screen:\""},
             Case{"socialPageUrl: https://x.com\n" + screen + "adUnit: abc\n", 3,
                  "unknown key \"adUnit\""},
             Case{"socialPageUrl: https://x.com\n"
                  "screen: {width: 0, height: 640, fullScreen: false, refreshRate: 60}\n",
                  2, "must be at least 1"},
             Case{"socialPageUrl: https://x.com\n"
                  "screen: {width: 360, height: 640, fullScreen: maybe, refreshRate: 60}\n",
                  2, "expected true or false"},
             Case{"socialPageUrl: https://x.com\nscreen: {width: 360, height: 640}\n", 2,
                  "missing \"fullScreen:\""},
             Case{"socialPageUrl: [https://x.com\n", 2, ""},
         }) {
        Content content(ContentWith(c.yaml));
        try {
            content.Resource<BuildSettings>(kBuildSettingsResource);
            // Reached only when the load did not throw, so wrongly accepted settings fail the
            // test.
            ADD_FAILURE() << "accepted:\n" << c.yaml;
        } catch (const LoadError& e) {
            EXPECT_THAT(e.file(), ::testing::EndsWith("Settings/BuildSettings.yaml"));
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_THAT(e.reason(), ::testing::HasSubstr(c.reason)) << e.what();
        }
    }
}

TEST_F(BuildSettingsTest, TheApplicationAsksForItsScreenWhenItLoads) {
    // Starts from a size that differs from the settings, so a hook that did nothing would be
    // noticed.
    world_->SetScreenSize(100, 100);
    RuntimeLoad::RunAll();
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::preferredRefreshRate(), 60);

    // All four values differ from the shipped ones, which shows that they are read from the
    // content and not fixed in code. The folder has to be in place before Restart().
    content_ = ContentWith(
        "socialPageUrl: https://x.com/pomki_game\n"
        "screen: {width: 400, height: 700, fullScreen: true, refreshRate: 50}\n");
    Restart();
    SetResolution::OnRuntimeMethodLoad();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 700);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::preferredRefreshRate(), 50);
}

TEST_F(BuildSettingsTest, SettingsThatDoNotLoadLeaveTheScreenAndSayWhere) {
    content_ = ContentWith("socialPageUrl: ftp://x\n");
    Restart();
    LogCapture log;
    SetResolution::OnRuntimeMethodLoad();
    EXPECT_TRUE(log.Contains("Settings/BuildSettings.yaml:1:"));
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
}

}  // namespace
}  // namespace pomki::test
