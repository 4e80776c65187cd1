#include <gmock/gmock.h>

#include <thread>

#include "game/ads/ad_stage_fixture.h"

namespace pomki::test {
namespace {

// An ad SDK that raises the video's events from a thread of its own, whenever it likes: the
// handlers' flags are written there while the main thread plays frames and polls them. In the
// ThreadSanitizer build (label "threads") this is where a flag that is not atomic shows.
TEST_F(AdStageTest, FlagsSetOnAnotherThreadAreAppliedOnTheMainThread) {
    Script({}, {"reward=close:100000"});  // the video stays up; the "SDK" below closes it
    OpenAsRetry("stage_2");
    Frames(40);
    TapHint();
    ASSERT_NE(ads().fullScreen(), nullptr);
    AdReward* r = reward();
    auto video = ads().rewardBasedVideo();
    std::thread sdk([r, video] {
        r->HandleRewardBasedVideoRewarded(*video, Reward{});
        r->HandleRewardBasedVideoClosed(*video, AdEventArgs{});
    });
    int frames = 0;
    while (!HintLineShown() && frames < 400) {
        Frames(1);
        ++frames;
    }
    sdk.join();
    EXPECT_TRUE(HintLineShown());
    EXPECT_EQ(HintText(), "ひらめいた");
    EXPECT_FALSE(r->Reward_showed.load());
    ads().CloseFullScreen();
}

TEST_F(AdStageTest, TheVideosEventsReachTheStageOnTheAdThread) {
    Script({}, {"reward=watch"});
    OpenAsRetry("stage_2");
    Frames(40);
    auto video = ads().rewardBasedVideo();
    std::atomic<bool> onAdThread{false};
    const std::thread::id adThread = ads().adThreadId();
    AdSubscription probe = video->OnAdClosed.Subscribe([&](const AdUnit&, const AdEventArgs&) {
        onAdThread = std::this_thread::get_id() == adThread;
    });
    TapHint();
    UntilClosed();
    EXPECT_TRUE(onAdThread);
    EXPECT_NE(adThread, std::this_thread::get_id());
    EXPECT_TRUE(reward()->Video_Closed.load()) << "set by the handler there";
}

}  // namespace
}  // namespace pomki::test
