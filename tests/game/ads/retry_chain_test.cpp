#include <gmock/gmock.h>

#include "ads/ad.h"
#include "game/ads/ad_stage_fixture.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

// The hint video's background requests on a screen of their own (no stage clock reloading it),
// so that the chain's long waits can run out.
class RetryChainTest : public AdStageTest {
  protected:
    void Open(const std::vector<std::string>& loads) {
        Script(loads);
        world_->ResetActiveScene("ChainTest");
        GameObject* manager = world_->CreateObject("AdManager");
        reward_ = manager->AddComponent<AdReward>();
    }
    // Seconds between the video loads asked for so far.
    std::vector<int> Waits() const {
        std::vector<int> out;
        const auto& loads = network_->loads;
        for (size_t i = 1; i < loads.size(); ++i)
            out.push_back(static_cast<int>((loads[i].frame - loads[i - 1].frame + 30) / 60));
        return out;
    }
    Ref<AdReward> reward_;
};

TEST_F(RetryChainTest, WithNoVideoTheWaitsGrowByTenAndSettleAt185) {
    LogCapture log;
    Open({"reward=fail"});
    std::vector<int> expected = {5, 5};
    for (int w = 15; w <= 175; w += 10) expected.push_back(w);
    expected.insert(expected.end(), {185, 185, 185});
    int total = 0;
    for (int w : expected) total += w;
    Frames(total * 60 + 10);
    EXPECT_EQ(Waits(), expected);
    EXPECT_EQ(log.Count("DLOGCheckrequest待ち時間："), static_cast<int>(expected.size()) + 1);
    EXPECT_TRUE(log.Contains("DLOGCheckrequest待ち時間：185"));
    EXPECT_EQ(log.Count("DLOGロードされていない"), static_cast<int>(expected.size()));
    EXPECT_EQ(log.Count("タイマー増加"), 18) << "grows from 5 to 185, then no more";
    EXPECT_EQ(log.Count("HandleRewardBasedVideoFailedToLoad event received with message: No fill"),
              static_cast<int>(expected.size()) + 1);
    EXPECT_FLOAT_EQ(reward_->Retry_timer, 185);
}

TEST_F(RetryChainTest, ARequestOrACloseWhileTheChainWaitsStartsNoOther) {
    LogCapture log;
    Open({"reward=fail"});
    Frames(2 * 60);
    reward_->RequestRewardBasedVideo();  // as a closed video does
    Frames(60);
    reward_->RequestRewardBasedVideo();
    Frames(23 * 60);
    // Loads at 0 s, the two asked for at 2 and 3 s, then the one chain's checks at 5, 10, 25 s.
    EXPECT_THAT(Waits(), ::testing::ElementsAre(2, 1, 2, 5, 15));
    EXPECT_EQ(log.Count("DLOGCheckrequest待ち時間："), 4);
}

TEST_F(RetryChainTest, ACheckThatFindsAVideoEndsTheChainAndResetsTheWait) {
    LogCapture log;
    Open({"reward=fail,fail,fail,10"});
    Frames(60 * 60);
    EXPECT_TRUE(reward_->_rewardBasedVideo->IsLoaded());
    EXPECT_THAT(Waits(), ::testing::ElementsAre(5, 5, 15));
    EXPECT_TRUE(log.Contains("DLOGロードされた"));
    EXPECT_FLOAT_EQ(reward_->Retry_timer, 5);
    EXPECT_FALSE(reward_->retryChainRunning());
}

TEST_F(RetryChainTest, StartingUpInitialisesTheAdLayerOnceWithConsent) {
    Open({});
    EXPECT_EQ(ads().initializations(), 1);
    EXPECT_EQ(ads().appId(), Ad::Identifiers().Android_Appid);
    EXPECT_FALSE(ads().appId().empty());
    EXPECT_TRUE(ads().mediation().initializedAgeRestricted);
    EXPECT_TRUE(ads().mediation().initializedWithConsent);
    Frames(1);
    ASSERT_EQ(network().loads.size(), 1u);
    EXPECT_EQ(network().loads[0].unitId, "unexpected_platform") << "the desktop's unit";
}

}  // namespace
}  // namespace pomki::test
