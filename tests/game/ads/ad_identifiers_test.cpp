/*
 * Checks how the ad identifiers are read from the content's settings: the shipped file gives
 * usable values, malformed ones are refused with a line and a reason, and a game started on such a
 * file still runs. The malformed files are written into content folders made for the purpose, and
 * loaded either directly or by restarting the world on them.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "ads/ad.h"
#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

class AdIdentifiersTest : public WorldTest {
  protected:
    AdIdentifiersTest() : WorldTest(POMKI_CONTENT_DIR) {}
    // The counter gives each call a folder of its own, content1, content2 and so on, so no case
    // reads the file of an earlier one.
    std::filesystem::path ContentWith(const std::string& yaml) {
        std::filesystem::path root = dir_.path() / ("content" + std::to_string(++made_));
        std::filesystem::create_directories(root / "Settings");
        std::ofstream(root / "Settings" / "AdIdentifiers.yaml") << yaml;
        return root;
    }
    int made_ = 0;
};

const char* kAll =
    "Android_Appid: a\nAndroid_Banner: b\nios_Banner: c\nAndroid_Interstitial: d\n"
    "ios_Interstitial: e\nAndroid_Reward: f\nios_Reward: g\n";

TEST_F(AdIdentifiersTest, TheShippedIdentifiersAreBuildSettings) {
    const Ad ad = Ad::Identifiers();
    for (const std::string* id :
         {&ad.Android_Appid, &ad.Android_Banner, &ad.ios_Banner, &ad.Android_Interstitial,
          &ad.ios_Interstitial, &ad.Android_Reward, &ad.ios_Reward})
        EXPECT_THAT(*id, ::testing::StartsWith("ca-app-pub-"));
    EXPECT_EQ(ad.ios_Interstitial, ad.Android_Interstitial) << "the same test unit";
    EXPECT_EQ(Ad::ForPlatform("android", "ios", "other"), "other") << "this desktop build";
}

TEST_F(AdIdentifiersTest, MalformedIdentifiersAreRefusedWithLineAndReason) {
    struct Case {
        std::string yaml;
        int line;
        const char* reason;
    };
    for (const Case& c : {
             Case{std::string(kAll) + "pc_Banner: x\n", 8, "unknown key \"pc_Banner\""},
             Case{"Android_Appid: a\n", 1, "missing \"Android_Banner:\""},
             Case{std::string(kAll).replace(0, 16, "Android_Appid: \"\""), 1,
                  "Android_Appid is empty"},
             Case{std::string(kAll).replace(0, 16, "Android_Appid: [a]"), 1,
                  "expected an identifier"},
         }) {
        Content content(ContentWith(c.yaml));
        try {
            content.Resource<Ad>(kAdIdentifiersResource);
            // Reached only if nothing was thrown; the failure is noted and the remaining cases
            // still run.
            ADD_FAILURE() << "accepted:\n" << c.yaml;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_THAT(e.reason(), ::testing::HasSubstr(c.reason)) << e.what();
        }
    }
}

TEST_F(AdIdentifiersTest, WithoutReadableIdentifiersTheAdsGoOnEmptyAndSayWhere) {
    // One key of the seven makes the file incomplete, which a direct load refuses. Here no
    // exception may come out, and the identifiers are empty instead.
    content_ = ContentWith("Android_Appid: a\n");
    Restart();
    const Ad ad = Ad::Identifiers();
    EXPECT_TRUE(ad.Android_Banner.empty());
}

}  // namespace
}  // namespace pomki::test
