/*
 * Checks that one interstitial is held in a static slot that outlives the scene that asked for it.
 * A test scripts the ad answers before it loads a stage, so that the stage's request meets them,
 * then runs frames and compares the slot's pointer, the unit's state and the number of
 * interstitial requests.
 */
#include <gmock/gmock.h>

#include "ads/ad_interstitial.h"
#include "game/ads/ad_stage_fixture.h"

namespace pomki::test {
namespace {

class InterstitialTest : public AdStageTest {
  protected:
    static std::shared_ptr<InterstitialAd> Slot() { return AdInterstitial::_interstitial.get(); }
};

TEST_F(InterstitialTest, OneIsKeptLoadedAcrossStagesAndReplacedAfterEachShowing) {
    Script({"interstitial=10"}, {"interstitial=watch"});
    ASSERT_TRUE(Load("stage_1"));
    // The script names 10, so 11 frames leave one to spare before the slot is read.
    Frames(11);
    std::shared_ptr<InterstitialAd> first = Slot();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_THAT(network().loads.back().unitId, "unexpected_platform");

    ASSERT_TRUE(Load("stage_2"));  // a later scene's AdInterstitial
    Frames(2);
    EXPECT_EQ(Slot(), first) << "no new request while the slot holds one";
    EXPECT_EQ(network().Count(AdFormat::Interstitial), 1);

    AdInterstitial::DisplayInterstitial();
    EXPECT_EQ(ads().fullScreen(), first);
    UntilClosed();
    Frames(1);
    ASSERT_NE(Slot(), nullptr);
    EXPECT_NE(Slot(), first) << "replaced by a fresh one after the scene that asked has gone";
    EXPECT_EQ(first->state(), AdUnit::State::Destroyed);
    EXPECT_EQ(network().Count(AdFormat::Interstitial), 2);
    Frames(10);
    EXPECT_TRUE(Slot()->IsLoaded());
}

TEST_F(InterstitialTest, NothingIsShownWhileNoneIsLoaded) {
    Script({"interstitial=fail"});
    ASSERT_TRUE(Load("stage_1"));
    Frames(3);
    AdInterstitial::DisplayInterstitial();
    EXPECT_EQ(ads().fullScreen(), nullptr);
}

TEST_F(InterstitialTest, DestroyedItLeavesTheSlotEmptySoTheNextSceneAsksAgain) {
    Script({"interstitial=5"});
    ASSERT_TRUE(Load("stage_1"));
    Frames(6);
    // This copy of the pointer keeps the unit alive, so its state can still be read once the slot
    // is empty.
    std::shared_ptr<InterstitialAd> first = Slot();
    world_->FindObjectOfType<AdInterstitial>()->DestroyAd();
    EXPECT_EQ(Slot(), nullptr);
    EXPECT_EQ(first->state(), AdUnit::State::Destroyed);
    AdInterstitial::DisplayInterstitial();  // nothing to show, nothing dead touched
    ASSERT_TRUE(Load("stage_1"));
    Frames(6);
    ASSERT_NE(Slot(), nullptr);
    EXPECT_TRUE(Slot()->IsLoaded());
    // One request came from the first load and one from the reload; the display call on the empty
    // slot added none.
    EXPECT_EQ(network().Count(AdFormat::Interstitial), 2);
}

}  // namespace
}  // namespace pomki::test
