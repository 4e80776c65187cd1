/*
 * Follows the banner ad through scene loads, hiding, its timed return and its own operations. Each
 * test scripts after how many frames a banner load is answered, opens a screen and steps frames,
 * then compares what the ad service draws with what the banner object was told to do.
 */
#include <gmock/gmock.h>

#include "ads/ad_banner.h"
#include "game/ads/ad_stage_fixture.h"

namespace pomki::test {
namespace {

class BannerTest : public AdStageTest {
  protected:
    size_t Banners() { return world_->FindObjectsOfType<AdBanner>().size(); }
    // Exactly one: a second banner drawn at the same time counts as a failure too.
    bool Shown() { return ads().DrawnBanners().size() == 1; }
};

TEST_F(BannerTest, TheBannerExistsOnceAcrossSceneLoads) {
    Script({"banner=10"});
    ASSERT_TRUE(Load("Result"));
    Frames(10);
    EXPECT_FALSE(Shown()) << "shown at once, but not drawn before it has loaded";
    Frames(1);
    EXPECT_TRUE(Shown());
    for (const char* screen : {"Option", "Result", "Option"}) {
        ASSERT_TRUE(Load(screen));
        Frames(3);
        EXPECT_EQ(Banners(), 1u) << screen;
        EXPECT_EQ(ads().DrawnBanners().size(), 1u) << screen;
    }
    // Four screens were opened but one load was asked for, so the same banner was carried along
    // and not fetched anew.
    EXPECT_EQ(network().Count(AdFormat::Banner), 1);
}

TEST_F(BannerTest, AStageHidesItAndAScreenWithABannerShowsItAgain) {
    Script({"banner=1"});
    ASSERT_TRUE(Load("Result"));
    Frames(2);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(Load("stage_1"));
    Frames(2);
    EXPECT_FALSE(Shown()) << "stage buttons sit at the bottom edge";
    // 480 frames are 8 seconds at 60 a second, long enough for the timed show to have come and
    // gone.
    Frames(8 * 60);
    EXPECT_FALSE(Shown()) << "the 7-second show leaves a stage alone";
    ASSERT_TRUE(Load("Option"));
    Frames(2);
    EXPECT_TRUE(Shown());
}

TEST_F(BannerTest, ItIsShownAgainSevenSecondsAfterItStarted) {
    Script({"banner=1"});
    ASSERT_TRUE(Load("Result"));
    Frames(2);
    world_->FindObjectOfType<AdBanner>()->bannerhide();
    // With the 2 frames before, this makes 418, just short of the 420 in seven seconds; the 4
    // after it make 422, just past.
    Frames(7 * 60 - 4);
    EXPECT_FALSE(Shown());
    Frames(4);
    EXPECT_TRUE(Shown());
}

TEST_F(BannerTest, ItsOperations) {
    Script({"banner=1"});
    ASSERT_TRUE(Load("Option"));
    Frames(2);
    AdBanner* b = world_->FindObjectOfType<AdBanner>();
    ASSERT_NE(b->bannerView, nullptr);
    EXPECT_EQ(b->bannerView->unitId(), "unexpected_platform");
    EXPECT_THAT(b->request.testDevices(), ::testing::ElementsAre(""));
    b->bannersetposition1();
    EXPECT_EQ(b->bannerView->position(), AdPosition::Top);
    b->bannersetposition3();
    EXPECT_EQ(ads().BannerRect(*b->bannerView), (Rect{0, 590, 320, 50}));
    b->bannersetposition2();
    EXPECT_EQ(b->bannerView->position(), AdPosition::Bottom);
    // Showing a destroyed banner must do no harm and draw nothing.
    b->DestroyAd();
    b->bannershow();
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace pomki::test
