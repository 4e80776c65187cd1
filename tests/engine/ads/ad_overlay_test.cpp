/*
 * Draws ads over a camera that clears to one known colour, then reads pixels back to see where the
 * ads are. The fixture adds a scripted ad service and the overlay to the render fixture's world.
 * Each test loads and shows a unit, takes a frame as an image, and looks for pixels that are or
 * are not sky, or compares two images whole.
 */
#include <gtest/gtest.h>

#include "engine/graphics/render_fixture.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/scripted_ad_network.h"

namespace pomki::test {
namespace {

// The house ads drawn over a frame of the game (a sky-blue camera).
class AdOverlayTest : public RenderTest {
  protected:
    AdOverlayTest() {
        ScriptedAdNetwork::Script script;
        std::string error;
        // Both kinds of unit are answered one frame after their load.
        ScriptedAdNetwork::ParseLoads("banner=1", script, error);
        ScriptedAdNetwork::ParseLoads("reward=1", script, error);
        ads_ = world_->AddSystem(
            std::make_unique<AdService>(*world_, std::make_unique<ScriptedAdNetwork>(script)));
        // After the render system, as the runner orders them.
        world_->AddSystem(std::make_unique<AdOverlay>(*world_));
        MakeCamera("Cam", kSky);
    }
    // An exact match, so a pixel where an ad is merely blended over the sky already counts as
    // covered.
    static bool IsSky(Rgba8 c) { return c == Rgba8::FromFloats(kSky.r, kSky.g, kSky.b); }

    AdService* ads_ = nullptr;
};

TEST_F(AdOverlayTest, ABannerIsDrawnInItsStripWhileShown) {
    ASSERT_TRUE(render_);
    auto banner = ads_->CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    banner->Show();
    Image before = Frame();  // answered at this frame's start: drawn already
    // The 320 x 50 strip is centred on a 360-wide screen, so it spans x 20 to 340 and, counted
    // from the top, y 590 to 640. (200, 615) lies inside it and (5, 615) to its left.
    EXPECT_FALSE(IsSky(before.At(200, 640 - 25))) << "the strip at the bottom centre";
    EXPECT_TRUE(IsSky(before.At(180, 300)));
    EXPECT_TRUE(IsSky(before.At(5, 640 - 25))) << "beside the 320-point strip";
    banner->Hide();
    Image hidden = Frame();
    EXPECT_TRUE(IsSky(hidden.At(200, 640 - 25)));
}

TEST_F(AdOverlayTest, TheVideoCoversTheWholeScreenUntilItCloses) {
    ASSERT_TRUE(render_);
    auto video = ads_->rewardBasedVideo();
    video->LoadAd(AdRequest{}, "r");
    // This frame answers the load; Show needs a loaded video.
    Frame();
    ASSERT_TRUE(video->Show());
    Image showing = Frame();
    for (auto [x, y] : {std::pair{5, 5}, {180, 320}, {355, 635}, {180, 60}})
        EXPECT_FALSE(IsSky(showing.At(x, y))) << x << ", " << y;
    ads_->CloseFullScreen();
    Image after = Frame();
    EXPECT_TRUE(IsSky(after.At(180, 320)));
}

TEST_F(AdOverlayTest, TheSameFrameOfAnAdIsTheSamePicture) {
    ASSERT_TRUE(render_);
    auto video = ads_->rewardBasedVideo();
    video->LoadAd(AdRequest{}, "r");
    Frame();
    video->Show();
    for (int i = 0; i < 30; ++i) Frame();
    Image a = Frame();
    ads_->CloseFullScreen();
    video->LoadAd(AdRequest{}, "r");
    Frame();
    video->Show();
    // Both images are the 31st frame after their Show, but taken at different moments of the run,
    // so the picture may depend only on the ad's own age.
    for (int i = 0; i < 30; ++i) Frame();
    Image b = Frame();
    EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace pomki::test
