/*
 * Steps the ad service frame by frame and checks unit states, delivered events, banner places and
 * who gets the pointer. A typical test picks a network, creates a unit, attaches a probe, loads,
 * runs an exact number of frames and reads the results. Answers are timed in frames, not by the
 * clock, so many tests check the frame just before an event and the one on which it is due. The
 * pointer tests also watch the input the game is left with, and the last ones cover the static
 * entry points and units that outlive the service.
 */
#include <gtest/gtest.h>

#include "engine/ads/ad_fixture.h"
#include "platform/ads/house_ad_network.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"

namespace pomki::test {

// The game under the ads: counts the presses and releases it sees.
class AdTestPointerEdges : public Component {
    POMKI_COMPONENT(AdTestPointerEdges, Component)
  public:
    int presses = 0;
    int releases = 0;
    void Update() override {
        // Edges, not the held state: a button kept down over several frames counts once.
        presses += Input::GetMouseButtonDown();
        releases += Input::GetMouseButtonUp();
    }
    static void Describe(ClassBuilder<AdTestPointerEdges>&) {}
};
POMKI_REGISTER(AdTestPointerEdges);

namespace {

AdRequest TestRequest() {
    return AdRequest::Builder().AddTestDevice("").Build();
}

TEST_F(AdTest, ALoadIsAnsweredAfterItsFramesOnTheAdThread) {
    Script({"reward=12"});
    auto video = ads().rewardBasedVideo();
    EventProbe probe;
    probe.Watch(*video);
    video->LoadAd(AdRequest{}, "unit-r");
    EXPECT_EQ(video->state(), AdUnit::State::Loading);
    // The answer is due on frame 12, so after 11 the unit must still be waiting.
    Frames(11);
    EXPECT_FALSE(video->IsLoaded());
    EXPECT_EQ(probe.loaded, 0);
    Frames(1);
    EXPECT_TRUE(video->IsLoaded());
    EXPECT_EQ(probe.loaded, 1) << "delivered before the frame's hooks, not some time later";
    EXPECT_TRUE(probe.offMainThread) << "events reach the game on the ad layer's thread";
    EXPECT_EQ(video->unitId(), "unit-r");
}

TEST_F(AdTest, AFailedLoadTellsWhyAndAnotherLoadMayFollow) {
    // Two loads, two answers in turn: the first fails after 3 frames, the second is filled after
    // 5.
    Script({"interstitial=fail:3,5"});
    auto ad = ads().CreateInterstitial("unit-i");
    EventProbe probe;
    probe.Watch(*ad);
    ad->LoadAd(TestRequest());
    Frames(3);
    EXPECT_EQ(ad->state(), AdUnit::State::Failed);
    EXPECT_EQ(probe.failed, 1);
    EXPECT_EQ(probe.lastMessage, "No fill");
    // The same unit is used again; a failure does not end it.
    ad->LoadAd(TestRequest());
    Frames(5);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(probe.loaded, 1);
}

TEST_F(AdTest, ALoadWhileOneIsUnderWayIsAnsweredOnce) {
    // A second request would use up the second answer, 40 frames after it was made.
    Script({"reward=10,40"});
    auto video = ads().rewardBasedVideo();
    EventProbe probe;
    probe.Watch(*video);
    video->LoadAd(AdRequest{}, "a");
    Frames(5);
    video->LoadAd(AdRequest{}, "b");  // not a second request
    Frames(5);
    EXPECT_TRUE(video->IsLoaded());
    // Long enough for that second answer to have arrived, so a count of one shows that the second
    // call asked for nothing.
    Frames(60);
    EXPECT_EQ(probe.loaded, 1);
    EXPECT_EQ(video->unitId(), "a");
}

TEST_F(AdTest, AWatchedVideoRewardsBeforeItClosesAndMustLoadAgain) {
    Script({"reward=1"}, {"reward=watch"});
    auto video = ads().rewardBasedVideo();
    EventProbe probe;
    probe.Watch(*video);
    video->LoadAd(AdRequest{}, "r");
    Frames(1);
    ASSERT_TRUE(video->Show());
    EXPECT_EQ(ads().fullScreen(), video);
    // The reward is due exactly kRewardedVideoFrames after Show; this stops one frame short.
    Frames(kRewardedVideoFrames - 1);
    EXPECT_EQ(probe.rewarded, 0) << "no reward before the end";
    Frames(1);
    EXPECT_EQ(probe.rewarded, 1);
    EXPECT_EQ(probe.closed, 0);
    // The video stays open past its reward and closes by itself within these frames.
    Frames(60);
    EXPECT_EQ(probe.closed, 1);
    // Both counts are one by now, so neither place is still -1.
    EXPECT_LT(probe.rewardedAt, probe.closedAt);
    EXPECT_EQ(ads().fullScreen(), nullptr);
    EXPECT_FALSE(video->IsLoaded()) << "shown once";
    EXPECT_FALSE(video->Show());
}

TEST_F(AdTest, AVideoClosedEarlyGivesNoReward) {
    // Closes on frame 90 after Show, which the 89 and 1 below straddle.
    Script({"reward=1"}, {"reward=close:90"});
    auto video = ads().rewardBasedVideo();
    EventProbe probe;
    probe.Watch(*video);
    video->LoadAd(AdRequest{}, "r");
    Frames(1);
    ASSERT_TRUE(video->Show());
    Frames(89);
    EXPECT_EQ(probe.closed, 0);
    Frames(1);
    EXPECT_EQ(probe.closed, 1);
    // A whole video's length more, to catch a reward that comes late.
    Frames(kRewardedVideoFrames);
    EXPECT_EQ(probe.rewarded, 0);
}

TEST_F(AdTest, TheRunHasOneRewardedVideo) {
    EXPECT_EQ(RewardBasedVideoAd::Instance(), ads().rewardBasedVideo());
    EXPECT_EQ(RewardBasedVideoAd::Instance(), RewardBasedVideoAd::Instance());
    EXPECT_NE(RewardBasedVideoAd::Instance(), nullptr);
}

TEST_F(AdTest, AHandlerUnsubscribedIsNeverCalledAgain) {
    Script({"reward=2"});
    auto video = ads().rewardBasedVideo();
    // Atomic because the handler, if it were called, would run on the ad layer's thread.
    std::atomic<int> calls{0};
    AdSubscription sub =
        video->OnAdLoaded.Subscribe([&](const AdUnit&, const AdEventArgs&) { ++calls; });
    EXPECT_EQ(video->OnAdLoaded.subscribers(), 1u);
    sub.Reset();
    EXPECT_EQ(video->OnAdLoaded.subscribers(), 0u);
    video->LoadAd(AdRequest{}, "r");
    Frames(3);
    // The load did succeed, so zero calls is due to the dropped subscription and not to a missing
    // event.
    EXPECT_TRUE(video->IsLoaded());
    EXPECT_EQ(calls, 0);
}

TEST_F(AdTest, TheInterstitialsCloseButtonComesAfterItsWaitAndTakesATap) {
    Use(std::make_unique<HouseAdNetwork>());
    auto ad = ads().CreateInterstitial("unit-i");
    EventProbe probe;
    probe.Watch(*ad);
    ad->LoadAd(TestRequest());
    Frames(HouseAdNetwork::kLoadFrames);
    ASSERT_TRUE(ad->IsLoaded());
    ASSERT_TRUE(ad->Show());
    // The button's place is known before it is shown, which lets the first tap aim at the same
    // spot.
    const Rect close = ads().CloseButtonRect();
    const Vector2 onClose{close.x + close.w / 2, close.y + close.h / 2};
    EXPECT_FALSE(ads().closeButtonShown());
    // Press and release each get a frame of their own, so that the service sees both edges.
    world_->input().PointerDown(onClose);
    Frames(1);
    world_->input().PointerUp(onClose);
    Frames(1);
    EXPECT_EQ(probe.closed, 0) << "no close before the button shows";
    // The full wait on top of the two frames of the early tap, so the button is certainly due.
    Frames(kInterstitialCloseDelayFrames);
    EXPECT_TRUE(ads().closeButtonShown());
    world_->input().PointerDown(onClose);
    Frames(1);
    EXPECT_FALSE(world_->input().pointerPressedThisFrame())
        << "the game under the ad sees no press";
    world_->input().PointerUp(onClose);
    Frames(1);
    EXPECT_EQ(probe.closed, 1);
    EXPECT_EQ(ads().fullScreen(), nullptr);
}

TEST_F(AdTest, ABannerShownBeforeItLoadedAppearsOnceLoaded) {
    Script({"banner=20"});
    auto banner = ads().CreateBanner("unit-b", AdSize::Banner, AdPosition::Bottom);
    banner->LoadAd(TestRequest());
    // The wish to be shown is remembered while loading; the banner appears on frame 20 with no
    // further call.
    banner->Show();
    Frames(19);
    EXPECT_TRUE(ads().DrawnBanners().empty());
    Frames(1);
    ASSERT_EQ(ads().DrawnBanners().size(), 1u);
    // Hide and Destroy take effect at once: no frame is run before the checks that follow them.
    banner->Hide();
    EXPECT_TRUE(ads().DrawnBanners().empty());
    banner->Show();
    banner->Destroy();
    EXPECT_TRUE(ads().DrawnBanners().empty());
    EXPECT_EQ(banner->state(), AdUnit::State::Destroyed);
}

TEST_F(AdTest, BannerPlaces) {
    auto banner = ads().CreateBanner("unit-b", AdSize::Banner, AdPosition::Bottom);
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*place)(BannerView&);
        Rect expected;  // screen points, origin bottom left, of a 360 x 640 screen
    };
    // The centred x is (360 - 320) / 2 = 20, and the top places have y = 640 - 50 = 590. Offsets
    // count from the top left, so 10 in and 30 down gives x = 10 and y = 640 - 30 - 50 = 560.
    const Case cases[] = {
        {"bottom centre",
         [](BannerView& b) { b.SetPosition(AdPosition::Bottom); },
         {20, 0, 320, 50}},
        {"top centre", [](BannerView& b) { b.SetPosition(AdPosition::Top); }, {20, 590, 320, 50}},
        {"top-left corner", [](BannerView& b) { b.SetPosition(0, 0); }, {0, 590, 320, 50}},
        {"30 down, 10 in", [](BannerView& b) { b.SetPosition(10, 30); }, {10, 560, 320, 50}},
    };
    for (const Case& c : cases) {
        // One banner goes through all the cases, so each call must fully replace the place set
        // before.
        c.place(*banner);
        EXPECT_EQ(ads().BannerRect(*banner), c.expected) << c.name;
    }
}

TEST_F(AdTest, APressOnTheBannerIsTheBannersUntilReleased) {
    Script({"banner=1"});
    auto banner = ads().CreateBanner("unit-b", AdSize::Banner, AdPosition::Bottom);
    banner->LoadAd(TestRequest());
    banner->Show();
    Frames(1);
    AdTestPointerEdges* game = world_->CreateObject("Game")->AddComponent<AdTestPointerEdges>();
    // Inside the banner, which covers x 20 to 340 and y 0 to 50.
    world_->input().PointerDown({180, 25});
    Frames(1);
    world_->input().PointerMove({180, 200});  // dragged off the banner: still the banner's
    Frames(1);
    world_->input().PointerUp({180, 200});
    Frames(1);
    EXPECT_EQ(game->presses, 0);
    // The release happened off the banner, yet it is withheld too; otherwise the game would see a
    // release with no press before it.
    EXPECT_EQ(game->releases, 0);
    // This second press shows that the first release ended the banner's hold, and that the counter
    // does work.
    world_->input().PointerDown({180, 300});  // above it: the game's
    Frames(1);
    world_->input().PointerUp({180, 300});
    Frames(1);
    EXPECT_EQ(game->presses, 1);
    EXPECT_EQ(game->releases, 1);
}

TEST_F(AdTest, WithoutAProviderEveryLoadFails) {
    Use(std::make_unique<NoAdNetwork>());
    auto video = ads().rewardBasedVideo();
    auto banner = ads().CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    EventProbe probe;
    probe.Watch(*video);
    // Repeated, since a failed unit may load again and must fail again each time.
    for (int i = 0; i < 3; ++i) {
        video->LoadAd(AdRequest{}, "r");
        banner->LoadAd(TestRequest());
        banner->Show();
        Frames(2);
        EXPECT_EQ(video->state(), AdUnit::State::Failed);
        EXPECT_TRUE(ads().DrawnBanners().empty());
    }
    EXPECT_EQ(probe.failed, 3);
    EXPECT_FALSE(video->Show());
}

TEST_F(AdTest, TheHouseAdsTakeAMomentAndNowAndThenFindNothing) {
    Use(std::make_unique<HouseAdNetwork>());
    auto video = ads().rewardBasedVideo();
    std::vector<bool> filled;
    // Two full rounds, to show that the pattern repeats.
    for (int i = 0; i < 2 * HouseAdNetwork::kFailEvery; ++i) {
        video->LoadAd(AdRequest{}, "r");
        // One frame short of the answer, filled or not.
        Frames(HouseAdNetwork::kLoadFrames - 1);
        EXPECT_EQ(video->state(), AdUnit::State::Loading);
        Frames(1);
        filled.push_back(video->IsLoaded());
        // A filled video is shown and closed to use it up, so that the next load is a new request.
        if (video->IsLoaded()) {
            video->Show();
            ads().CloseFullScreen();
            Frames(1);
        }
    }
    // With one load in five left empty, the 5th and 10th find nothing. The list's ten entries hold
    // only while kFailEvery is 5.
    const std::vector<bool> expected = {true, true, true, true, false,
                                        true, true, true, true, false};
    EXPECT_EQ(filled, expected);
}

TEST_F(AdTest, TheSdkEntryPointsReachTheRunsAdLayer) {
    MobileAds::Initialize("app-1");
    // Both flags are set before Initialize, which records them as they stand at that moment.
    AdMediation::SetIsAgeRestrictedUser(true);
    AdMediation::SetHasConsent(true);
    AdMediation::Initialize();
    EXPECT_EQ(ads().appId(), "app-1");
    // Counts MobileAds::Initialize alone; the mediation's own start is not added.
    EXPECT_EQ(ads().initializations(), 1);
    EXPECT_TRUE(ads().mediation().initialized);
    EXPECT_TRUE(ads().mediation().initializedAgeRestricted);
    EXPECT_TRUE(ads().mediation().initializedWithConsent);
    auto banner = MobileAds::CreateBannerView("b", AdSize::Banner, AdPosition::Top);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position(), AdPosition::Top);
    EXPECT_NE(MobileAds::CreateInterstitialAd("i"), nullptr);
}

TEST_F(AdTest, UnitsOutliveTheirAdLayerHarmlessly) {
    auto ad = ads().CreateInterstitial("i");
    auto video = ads().rewardBasedVideo();
    world_->RemoveSystem(service_);  // handed back and destroyed here
    // The pointer now dangles, so it is cleared, and ads() must not be called from here on.
    service_ = nullptr;
    EXPECT_FALSE(ad->attached());
    // With no layer to ask, the loads are ignored: the video is still Idle at the end. Destroy
    // works all the same.
    ad->LoadAd(TestRequest());
    video->LoadAd(AdRequest{}, "r");
    EXPECT_FALSE(ad->Show());
    ad->Destroy();
    EXPECT_EQ(ad->state(), AdUnit::State::Destroyed);
    EXPECT_EQ(video->state(), AdUnit::State::Idle);
}

}  // namespace
}  // namespace pomki::test
