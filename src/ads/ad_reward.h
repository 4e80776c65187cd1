#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "core/scene_singleton.h"
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_unit.h"
#include "platform/core/routine.h"
#include "platform/core/run_value.h"

namespace pomki {

class Text;

// A hint video that belongs to a stage, kept in the run state across a scene load: shown there
// and not yet closed, or watched there with its hint not yet given. A reloaded stage (a retry,
// a game over) gets its hint; any other scene drops it.
struct PendingHint {
    std::string sceneName;
    bool earned = false;  // the video was watched to the end
};

// The rewarded video behind the hint button (on the stage's "AdManager"): keeps a video
// loading in the background with a growing wait between tries, shows it when the hint is asked
// for, and 1.5 seconds after a video watched to the end shows the stage's dotted-line hint with
// "ひらめいた". Without a ready video the hint text says "エラー\nだよ…" and another is asked for.
//
// The video's handlers run on the ad layer's thread: the rewarded and closed ones only set the
// atomic flags Reward_showed and Video_Closed, read here on the main thread. They are
// unsubscribed when the component goes, so a departed stage is never called.
class AdReward : public SceneSingleton<AdReward> {
    POMKI_COMPONENT(AdReward, Component)
  public:
    static constexpr float kFirstRetrySeconds = 5;
    static constexpr float kRetryGrowthSeconds = 10;
    static constexpr float kRetryGrowsUpTo = 180;  // the wait grows while at most this
    static constexpr float kRewardDelaySeconds = 1.5f;
    static inline const std::string kErrorText = "エラー\nだよ…";
    static inline const std::string kHintText = "ひらめいた";

    std::shared_ptr<RewardBasedVideoAd> _rewardBasedVideo;
    std::string Android_Appid;
    std::string ios_Reward;
    std::string pc_env = "unexpected_platform";
    std::string adUnitId;  // the unit of RequestRewardBasedVideo_once, authored
    Ref<Text> errortxt;
    float Retry_timer = kFirstRetrySeconds;
    std::atomic<bool> Reward_showed{false};
    std::atomic<bool> Video_Closed{false};
    static inline RunValue<AdReward, std::optional<PendingHint>> _pendingHint;

    void RequestRewardBasedVideo();
    void RequestRewardBasedVideo_once();
    Routine CheckRequeest();
    void DisplayReward();
    void GetReward();

    // The video's handlers; called on the ad thread.
    void HandleRewardBasedVideoRewarded(const AdUnit& sender, const Reward& reward);
    void HandleRewardBasedVideoClosed(const AdUnit& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(const AdUnit& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const AdUnit& sender,
                                            const AdFailedToLoadEventArgs& args);

    // Replaces the scene singleton's creation step: no duplicate check of the base.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(ClassBuilder<AdReward>& c);

    bool retryChainRunning() const { return _checkRoutine.running(); }

  private:
    bool rewardShown() const { return Reward_showed.load(); }
    void setRewardShown(bool v) { Reward_showed.store(v); }
    bool videoClosed() const { return Video_Closed.load(); }
    void setVideoClosed(bool v) { Video_Closed.store(v); }
    void LoadVideo(const std::string& unitId);
    float AnnounceWait() const;
    void FindHintText();
    Routine WaitVideoClosed();

    Routine _checkRoutine;  // the one retry chain
    Routine _waitClosed;    // the shown video, until it closes
    AdSubscription _onRewarded, _onClosed, _onLoaded, _onFailed;
};

}  // namespace pomki
