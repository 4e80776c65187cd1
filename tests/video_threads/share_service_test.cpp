/*
 * Checks which files ShareService agrees to share and what text it puts on the clipboard. The
 * fixture lays out a data folder with movies, a subfolder and a link that leads outside, plus a
 * text file beside the folder. The tests then pass paths in and compare the outcome, and in the
 * first test the log as well. Expected paths are canonical, so a detour through ".." must come
 * back resolved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "platform/share/share_service.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

class ShareServiceTest : public WorldTest {
  protected:
    ShareServiceTest() {
        data_ = world_->settings().dataDir;
        fs::create_directories(data_ / "sub");
        std::ofstream(data_ / "2-movie.mp4") << "movie";
        std::ofstream(data_ / "sub" / "3-movie.mp4") << "movie";
        std::ofstream(dir_.path() / "secret.txt") << "not the game's";
        // The link's own name and place look like a movie of the folder; only following it shows
        // that it leads outside.
        fs::create_symlink(dir_.path() / "secret.txt", data_ / "4-movie.mp4");
    }
    fs::path data_;
};

TEST_F(ShareServiceTest, OnlyAFileOfTheDataFolderIsShared) {
    struct Case {
        fs::path file;
        bool shared;
    };
    const Case cases[] = {
        {data_ / "2-movie.mp4", true},
        {data_ / "sub" / "3-movie.mp4", true},
        {data_ / "sub" / ".." / "2-movie.mp4", true},
        {data_ / ".." / "secret.txt", false},  // outside, by a way round
        {dir_.path() / "secret.txt", false},
        {data_ / "4-movie.mp4", false},  // a link out of the folder
        {data_ / "sub", false},          // a folder
        {data_ / "9-movie.mp4", false},  // not there
        {data_, false},
        {"", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ShareService::Outcome out = ShareService::Share("#ポムキをたすけて", "", c.file);
        EXPECT_EQ(out.shared, c.shared) << c.file;
        EXPECT_EQ(log.Contains("would share"), c.shared) << c.file;
        EXPECT_EQ(log.Contains("not sharing"), !c.shared) << c.file;
        if (c.shared) {
            EXPECT_EQ(out.file, fs::canonical(c.file));
            // With an empty address the path follows the text directly, with no blank line
            // between.
            EXPECT_EQ(out.clipboard, "#ポムキをたすけて\n" + fs::canonical(c.file).string());
        }
    }
}

TEST_F(ShareServiceTest, TheAddressGoesWithTheText) {
    ShareService::Outcome out = ShareService::Share(
        "#ポムキをたすけて", "https://example.org/pomki", data_ / "2-movie.mp4");
    ASSERT_TRUE(out.shared);
    EXPECT_EQ(out.clipboard, "#ポムキをたすけて\nhttps://example.org/pomki\n" +
                                 fs::canonical(data_ / "2-movie.mp4").string());
}

}  // namespace
}  // namespace pomki::test
