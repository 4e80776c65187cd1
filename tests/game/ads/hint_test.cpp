/*
 * Plays the hint button through its whole course: a stage opened as a retry unlocks it, a tap
 * plays a rewarded video, and a moment after the video closes the stage's dotted line appears. The
 * scripted network decides whether a video loads and whether it is watched to the end, while
 * frames are stepped by hand so each delay can be checked from both sides. Further tests reload or
 * change the stage in between, to pin down which stage gets an earned hint.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "game/ads/ad_stage_fixture.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

constexpr int kRewardDelayFrames = 90;  // 1.5 s

class HintTest : public AdStageTest {};

TEST_F(HintTest, AWatchedVideoShowsTheStagesDottedLineAMomentAfterItCloses) {
    Script({}, {"reward=watch"});
    OpenAsRetry("stage_2");
    EXPECT_TRUE(Path("BtnHINT/Canvas/Button/Waiting")->activeSelf()) << "no video yet";
    Frames(ScriptedAdNetwork::kDefaultLoadFrames + 1);
    EXPECT_FALSE(Path("BtnHINT/Canvas/Button/Waiting")->activeSelf()) << "a video is ready";
    ASSERT_FALSE(HintLineShown());
    // Opening the stage has asked for videos already, so the later check compares with this count
    // and not with a fixed number.
    const int loadsBefore = network().Count(AdFormat::RewardedVideo);

    LogCapture log;
    TapHint();
    ASSERT_NE(ads().fullScreen(), nullptr) << "the tap plays the video";
    EXPECT_TRUE(log.Contains("TAP ANDROID"));
    EXPECT_TRUE(log.Contains("DLOGDisplayRewardボタンをおした"));
    EXPECT_GT(UntilClosed(), kRewardedVideoFrames);
    Frames(1);
    EXPECT_EQ(network().Count(AdFormat::RewardedVideo), loadsBefore + 1)
        << "the next video is asked for at once";
    // With the frame above this makes 81 since the video closed, short of the 90 of the delay; the
    // 12 further down make 93, just past it.
    Frames(kRewardDelayFrames - 10);
    EXPECT_FALSE(HintLineShown()) << "not before 1.5 s";
    EXPECT_EQ(HintText(), "ヒント");
    ASSERT_NE(Path("Movie"), nullptr);
    EXPECT_TRUE(Path("Movie")->activeSelf()) << "the retried stage shows the replay";
    Frames(12);
    EXPECT_TRUE(HintLineShown());
    EXPECT_FALSE(Path("Movie")->activeSelf()) << "the replay steps aside for the dots";
    EXPECT_EQ(HintText(), "ひらめいた");
    // Giving the hint uses up the flag, so the same video can't be rewarded twice.
    EXPECT_FALSE(reward()->Reward_showed.load());
    EXPECT_FLOAT_EQ(reward()->Retry_timer, 5);
    EXPECT_TRUE(log.Contains("DLOG報酬ゲット"));
}

TEST_F(HintTest, WithoutAVideoTheHintSaysSoAndAsksForOneMore) {
    Script({"reward=fail"});
    OpenAsRetry("stage_3");
    Frames(40);
    // A made-up unit shows that the new request reads the field at the tap, and isn't a load that
    // was already under way.
    reward()->adUnitId = "once-unit";
    // Any value but 5 will do: the check for 5 below then proves that the tap set the timer.
    reward()->Retry_timer = 25;
    const size_t loadsBefore = network().loads.size();
    TapHint();
    EXPECT_EQ(ads().fullScreen(), nullptr);
    EXPECT_EQ(HintText(), "エラー\nだよ…");
    EXPECT_FLOAT_EQ(reward()->Retry_timer, 5);
    ASSERT_EQ(network().loads.size(), loadsBefore + 1);
    EXPECT_EQ(network().loads.back().unitId, "once-unit");
    EXPECT_TRUE(Path("BtnHINT/Canvas/Button/Waiting")->activeSelf());
    EXPECT_FALSE(HintLineShown());
}

TEST_F(HintTest, AVideoClosedEarlyGivesNoHint) {
    Script({}, {"reward=close:60"});
    OpenAsRetry("stage_2");
    Frames(40);
    LogCapture log;
    const int loadsBefore = network().Count(AdFormat::RewardedVideo);
    TapHint();
    EXPECT_EQ(UntilClosed(), 60);
    // No frame is run between the closing and this check, so a request that came a frame late
    // would fail.
    EXPECT_EQ(network().Count(AdFormat::RewardedVideo), loadsBefore + 1)
        << "a new video is asked for in the frame it closed";
    // 120 frames, well past the 90 after which an earned hint would have appeared.
    Frames(kRewardDelayFrames + 30);
    EXPECT_FALSE(HintLineShown());
    EXPECT_EQ(HintText(), "ヒント");
    EXPECT_TRUE(log.Contains("DLOG広告みてないぽ"));
    EXPECT_FALSE(log.Contains("DLOG報酬ゲット"));
}

TEST_F(HintTest, OnAFirstAttemptTheGreyOutKeepsTheHintLocked) {
    Script({});
    ASSERT_TRUE(Load("stage_2"));
    Frames(40);
    ASSERT_TRUE(Path("BtnHINT/GreyOut")->activeSelf());
    LogCapture log;
    TapHint();
    EXPECT_FALSE(log.Contains("TAP ANDROID")) << "the cover takes the tap";
    EXPECT_EQ(ads().fullScreen(), nullptr);
}

TEST_F(HintTest, AHintEarnedJustBeforeARetryIsGivenInTheRetriedStage) {
    Script({}, {"reward=watch"});
    OpenAsRetry("stage_2");
    Frames(40);
    TapHint();
    UntilClosed();
    Play({{1, "tap BtnRetry/Canvas/Button"}}, 20);  // reloaded 0.2 s later, before the 1.5 s
    // Only some 20 frames have passed since the retry, so a hint already visible can't come from
    // the 90-frame delay running anew in this stage; it was handed over through the pending hint.
    ASSERT_EQ(scene(), "stage_2");
    EXPECT_TRUE(HintLineShown()) << "the earned hint came along";
    EXPECT_EQ(HintText(), "ひらめいた");
    // The handed-over hint must be used up, or another reload would give it again.
    EXPECT_FALSE(AdReward::_pendingHint.get().has_value());
}

TEST_F(HintTest, AVideoWatchedWhileTheStageReloadedGivesTheReloadedStageItsHint) {
    Script({}, {"reward=watch"});
    OpenAsRetry("stage_2");
    Frames(40);
    TapHint();
    Frames(100);
    ASSERT_TRUE(Load("stage_2"));  // a game over's reload under the video
    UntilClosed();
    // The reloaded stage was there when the video closed, so here the usual delay applies and has
    // to pass in full.
    Frames(kRewardDelayFrames + 2);
    EXPECT_TRUE(HintLineShown());
    EXPECT_EQ(HintText(), "ひらめいた");
}

TEST_F(HintTest, AHintEarnedInOneStageIsNotGivenInAnother) {
    Script({}, {"reward=watch"});
    OpenAsRetry("stage_2");
    Frames(40);
    TapHint();
    UntilClosed();
    LogCapture log;
    // The stage changes before the delay has passed, while the hint is earned but not yet given.
    ASSERT_TRUE(Load("stage_3"));
    Frames(kRewardDelayFrames + 30);
    // Without this check a stage lacking a dotted line would pass the next one for the wrong
    // reason.
    ASSERT_NE(gm()->dotLine, nullptr);
    EXPECT_FALSE(HintLineShown());
    EXPECT_EQ(HintText(), "ヒント");
    EXPECT_FALSE(log.Contains("DLOG報酬ゲット"));
    // The hint is dropped and not kept for a later return to stage_2.
    EXPECT_FALSE(AdReward::_pendingHint.get().has_value());
}

TEST_F(HintTest, TheVideosHandlersFollowTheStagesAdManager) {
    Script({});
    auto video = ads().rewardBasedVideo();
    // Handlers left behind by an earlier stage would add up, giving 2 and then 3 subscribers on
    // the later rounds.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Load("stage_1"));
        Frames(2);
        EXPECT_EQ(video->OnAdRewarded.subscribers(), 1u);
        EXPECT_EQ(video->OnAdClosed.subscribers(), 1u);
        EXPECT_EQ(video->OnAdLoaded.subscribers(), 1u);
        EXPECT_EQ(video->OnAdFailedToLoad.subscribers(), 1u);
    }
    ASSERT_TRUE(Load("Result"));
    Frames(1);
    EXPECT_EQ(video->OnAdRewarded.subscribers(), 0u) << "a departed stage is never called";
}

TEST_F(HintTest, EveryAuthoredStageHasAHiddenDottedLineHint) {
    Script({});
    std::vector<std::string> stages;
    // The stages are taken from the solution files, so a new stage is covered as soon as its
    // solution is added.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(POMKI_CONTENT_DIR) / "solutions")) {
        const std::string file = entry.path().filename().string();
        // One per stage: "stage_N.txt", not "stage_N.3hearts.txt".
        if (entry.path().extension() == ".txt" && file.find('.') == file.rfind('.'))
            stages.push_back(entry.path().stem().string());
    }
    // A directory is listed in no set order; sorting makes each run go through the stages the same
    // way.
    std::sort(stages.begin(), stages.end());
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GE(stages.size(), 5u);
    for (const std::string& stage : stages) {
        ASSERT_TRUE(Load(stage)) << stage;
        Frames(1);
        ASSERT_NE(gm(), nullptr) << stage;
        ASSERT_NE(gm()->dotLine, nullptr) << stage << " has no object tagged DotLine";
        EXPECT_FALSE(gm()->dotLine->activeSelf()) << stage;
        ASSERT_NE(reward(), nullptr) << stage;
        // Sets the flag a watched video would set and asks for the reward directly, so no stage
        // has to wait for a video and its delay.
        reward()->Reward_showed = true;
        reward()->GetReward();
        EXPECT_TRUE(gm()->dotLine->activeSelf()) << stage;
    }
}

}  // namespace
}  // namespace pomki::test
