#include <gtest/gtest.h>

#include "platform/runner/content_location.h"

namespace pomki::test {
namespace {

// A binary in the build folder plays the source tree's content; any other copy is installed
// and finds its content beside it, whatever the prefix.
TEST(ContentLocation, FollowsWhereTheBinaryIs) {
    struct Case {
        std::filesystem::path binary;
        std::filesystem::path content;
    };
    for (const Case& c : {
             Case{std::filesystem::path(POMKI_BUILD_DIR) / "src" / "pomki", POMKI_CONTENT_DIR},
             Case{"", POMKI_CONTENT_DIR},
             Case{"/usr/bin/pomki", "/usr/share/pomki"},
             Case{"/opt/games/pomki/bin/pomki", "/opt/games/pomki/share/pomki"},
             Case{"/home/player/.local/bin/pomki", "/home/player/.local/share/pomki"},
         }) {
        EXPECT_EQ(ContentDirFor(c.binary), c.content) << c.binary;
    }
}

TEST(ContentLocation, KnowsContentByItsScenes) {
    EXPECT_TRUE(LooksLikeContent(POMKI_CONTENT_DIR));
    EXPECT_FALSE(LooksLikeContent(std::filesystem::path(POMKI_CONTENT_DIR) / "scenes"));
    EXPECT_FALSE(LooksLikeContent("/nonexistent/pomki"));
}

}  // namespace
}  // namespace pomki::test
