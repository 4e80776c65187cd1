/*
 * Turns load and show scripts written as text into answers that a scripted network hands out one
 * call at a time. Both parsers fill the same Script, which must be complete before the network is
 * built from it. Loads and shows keep separate positions: the first show still gets the first show
 * entry after five loads. The second test feeds malformed text to both parsers and expects a
 * refusal.
 */
#include <gtest/gtest.h>

#include "platform/ads/scripted_ad_network.h"

namespace pomki::test {
namespace {

TEST(ScriptedAdNetworkTest, AnswersInOrderAndRepeatsTheLast) {
    ScriptedAdNetwork::Script script;
    std::string error;
    // A bare fail answers after 1 frame, fail:7 after 7, and a plain number is a fill after that
    // many frames.
    ASSERT_TRUE(ScriptedAdNetwork::ParseLoads("reward=fail,fail:7,12", script, error)) << error;
    ASSERT_TRUE(ScriptedAdNetwork::ParseShows("reward=close:40,watch", script, error)) << error;
    ScriptedAdNetwork net(script);
    const AdRequest none;
    LoadAnswer a = net.AnswerLoad(AdFormat::RewardedVideo, "u", none);
    EXPECT_FALSE(a.filled);
    EXPECT_EQ(a.frames, 1);
    a = net.AnswerLoad(AdFormat::RewardedVideo, "u", none);
    EXPECT_FALSE(a.filled);
    EXPECT_EQ(a.frames, 7);
    // The list has three entries, so calls three to five get the last one again.
    for (int i = 0; i < 3; ++i) {
        a = net.AnswerLoad(AdFormat::RewardedVideo, "u", none);
        EXPECT_TRUE(a.filled);
        EXPECT_EQ(a.frames, 12);
    }
    EXPECT_EQ(net.AnswerShow(AdFormat::RewardedVideo)->frames, 40);
    // A watched video is expected to outlast its full length, whereas close:40 ends at frame 40.
    EXPECT_GT(net.AnswerShow(AdFormat::RewardedVideo)->frames, kRewardedVideoFrames);
    // A kind without a list: filled after the default wait, watched.
    a = net.AnswerLoad(AdFormat::Banner, "u", none);
    EXPECT_TRUE(a.filled);
    EXPECT_EQ(a.frames, ScriptedAdNetwork::kDefaultLoadFrames);
    EXPECT_GT(net.AnswerShow(AdFormat::Interstitial)->frames, kInterstitialCloseDelayFrames);
}

TEST(ScriptedAdNetworkTest, RefusesBadScripts) {
    const char* badLoads[] = {"reward",     "video=10",  "reward=",      "reward=ten",
                              "reward=10,", "reward=-3", "reward=fail:", "reward=10,,5"};
    for (const char* text : badLoads) {
        ScriptedAdNetwork::Script script;
        std::string error;
        EXPECT_FALSE(ScriptedAdNetwork::ParseLoads(text, script, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    const char* badShows[] = {"reward=seen", "reward=close", "reward=close:x", "banner"};
    for (const char* text : badShows) {
        ScriptedAdNetwork::Script script;
        std::string error;
        EXPECT_FALSE(ScriptedAdNetwork::ParseShows(text, script, error)) << text;
    }
}

}  // namespace
}  // namespace pomki::test
