#include "ads/ad_reward.h"

#include "platform/core/registry.h"

#include <charconv>

#include "ads/ad.h"
#include "ads/ad_names.h"
#include "capture/display_movie.h"
#include "capture/movie_objects.h"
#include "core/game_manager.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/timer.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace pomki {

POMKI_REGISTER(AdReward);

namespace {
std::string Shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}
}  // namespace

void AdReward::Describe(ClassBuilder<AdReward>& c) {
    c.Field("Android_Appid", &AdReward::Android_Appid)
        .Field("ios_Reward", &AdReward::ios_Reward)
        .Field("pc_env", &AdReward::pc_env)
        .Field("adUnitId", &AdReward::adUnitId)
        .Field("errortxt", &AdReward::errortxt)
        .Field("Retry_timer", &AdReward::Retry_timer)
        .Property("Reward_showed", &AdReward::rewardShown, &AdReward::setRewardShown)
        .Property("Video_Closed", &AdReward::videoClosed, &AdReward::setVideoClosed)
        .Method("RequestRewardBasedVideo", &AdReward::RequestRewardBasedVideo)
        .Method("RequestRewardBasedVideo_once", &AdReward::RequestRewardBasedVideo_once)
        .Method("DisplayReward", &AdReward::DisplayReward)
        .Method("GetReward", &AdReward::GetReward);
}

void AdReward::Awake() {
    Retry_timer = kFirstRetrySeconds;
    const Ad ids = Ad::Identifiers();
    Android_Appid = ids.Android_Appid;
    ios_Reward = ids.ios_Reward;
    MobileAds::Initialize(Android_Appid);
    AdMediation::SetIsAgeRestrictedUser(true);
    AdMediation::SetHasConsent(true);
    AdMediation::Initialize();
    // Subscribed at creation rather than when first active: a scene load wakes the new stage
    // before the next frame delivers ad events, so a video shown for the stage before the
    // reload reaches this one and no reward falls between the two.
    if (_rewardBasedVideo) return;
    _rewardBasedVideo = RewardBasedVideoAd::Instance();
    if (!_rewardBasedVideo) return;
    _onRewarded = _rewardBasedVideo->OnAdRewarded.Subscribe(
        [this](const AdUnit& s, const Reward& r) { HandleRewardBasedVideoRewarded(s, r); });
    _onClosed = _rewardBasedVideo->OnAdClosed.Subscribe(
        [this](const AdUnit& s, const AdEventArgs& a) { HandleRewardBasedVideoClosed(s, a); });
    _onLoaded = _rewardBasedVideo->OnAdLoaded.Subscribe(
        [this](const AdUnit& s, const AdEventArgs& a) { HandleRewardBasedVideoLoaded(s, a); });
    _onFailed = _rewardBasedVideo->OnAdFailedToLoad.Subscribe(
        [this](const AdUnit& s, const AdFailedToLoadEventArgs& a) {
            HandleRewardBasedVideoFailedToLoad(s, a);
        });
}

void AdReward::Start() {
    if (!_rewardBasedVideo) return;
    // A hint video of this very stage from before a reload: wait for it, or give its hint.
    // One of another scene is not this stage's to give.
    if (std::optional<PendingHint> pending = _pendingHint.get()) {
        if (pending->sceneName != SceneManager::activeSceneName()) {
            Log::Info("DLOG " + pending->sceneName + " のヒントは " +
                      SceneManager::activeSceneName() + " では使わない");
            _pendingHint = std::nullopt;
        } else if (pending->earned) {
            setRewardShown(true);
            GetReward();
        } else {
            _waitClosed = StartRoutine(WaitVideoClosed());
        }
    }
    RequestRewardBasedVideo();
}

void AdReward::OnDestroy() {
    // Waits for a handler running on the ad thread; none is called after this.
    _onRewarded.Reset();
    _onClosed.Reset();
    _onLoaded.Reset();
    _onFailed.Reset();
}

void AdReward::LoadVideo(const std::string& unitId) {
    if (_rewardBasedVideo) _rewardBasedVideo->LoadAd(AdRequest::Builder().Build(), unitId);
}

void AdReward::RequestRewardBasedVideo() {
    LoadVideo(Ad::ForPlatform(Ad::Identifiers().Android_Reward, ios_Reward, pc_env));
    // One chain at a time: while one waits, it will look at this load too.
    if (!retryChainRunning()) _checkRoutine = StartRoutine(CheckRequeest());
}

void AdReward::RequestRewardBasedVideo_once() {
    LoadVideo(adUnitId);
}

float AdReward::AnnounceWait() const {
    Log::Info("DLOGCheckrequest待ち時間：" + Shortest(Retry_timer));
    return Retry_timer;
}

Routine AdReward::CheckRequeest() {
    // Each pass is one check of the game's chain; a check that finds no video issues the next
    // load and starts the next check's wait (taken before the wait grows).
    float wait = AnnounceWait();
    for (;;) {
        co_await WaitForSeconds(wait);
        if (_rewardBasedVideo && _rewardBasedVideo->IsLoaded()) {
            Log::Info("DLOGロードされた");
            Retry_timer = kFirstRetrySeconds;
            co_return;
        }
        Log::Info("DLOGロードされていない");
        LoadVideo(Ad::ForPlatform(Ad::Identifiers().Android_Reward, ios_Reward, pc_env));
        wait = AnnounceWait();
        if (Retry_timer <= kRetryGrowsUpTo) {
            Log::Info("タイマー増加");
            Retry_timer += kRetryGrowthSeconds;
        }
    }
}

void AdReward::FindHintText() {
    GameObject* textObject = GameObject::Find(AdObjectName::AD_HINT_TEXT);
    errortxt = textObject ? textObject->GetComponent<Text>() : nullptr;
}

void AdReward::DisplayReward() {
    // While a shown video has not closed, the button does nothing.
    if (_waitClosed.valid() && !_waitClosed.finished()) return;
    FindHintText();
    Log::Info("DLOGDisplayRewardボタンをおした");
    if (_rewardBasedVideo && _rewardBasedVideo->IsLoaded()) {
        setVideoClosed(false);
        if (_rewardBasedVideo->Show()) {
            _pendingHint = PendingHint{SceneManager::activeSceneName(), false};
            _waitClosed = StartRoutine(WaitVideoClosed());
            return;
        }
    }
    if (errortxt) errortxt->SetText(kErrorText);
    Retry_timer = kFirstRetrySeconds;
    RequestRewardBasedVideo_once();
}

Routine AdReward::WaitVideoClosed() {
    while (!videoClosed()) {
        Log::Info("DLOG見終わってない");
        co_await NextFrame();
    }
    // The stage's hint survives a reload in the 1.5 s before it is given.
    if (rewardShown())
        _pendingHint = PendingHint{SceneManager::activeSceneName(), true};
    else
        _pendingHint = std::nullopt;
    Timer::After(gameObject(), kRewardDelaySeconds, [this] { GetReward(); });
    RequestRewardBasedVideo();
}

void AdReward::GetReward() {
    if (!rewardShown()) {
        Log::Info("DLOG広告みてないぽ");
        return;
    }
    Log::Info("DLOG報酬ゲット");
    _pendingHint = std::nullopt;
    if (GameManager* gm = GameManager::Instance(); gm && gm->dotLine) gm->dotLine->SetActive(true);
    // The hint is only given in a retried stage, where the replay of the last attempt hangs
    // over the middle of the screen until the next stroke: it steps aside so the dots show.
    if (GameObject* movie = GameObject::Find(MovieObject::PANEL))
        if (auto* replay = movie->GetComponent<DisplayMovie>()) replay->CloseMovieFrame();
    if (!errortxt) FindHintText();
    if (errortxt) errortxt->SetText(kHintText);
    setRewardShown(false);
    Retry_timer = kFirstRetrySeconds;
}

void AdReward::HandleRewardBasedVideoRewarded(const AdUnit&, const Reward&) {
    Reward_showed.store(true);
}

void AdReward::HandleRewardBasedVideoClosed(const AdUnit&, const AdEventArgs&) {
    Video_Closed.store(true);
}

void AdReward::HandleRewardBasedVideoLoaded(const AdUnit&, const AdEventArgs&) {
    Log::Info("DLOGHandleRewardBasedVideoLoaded event received");
}

void AdReward::HandleRewardBasedVideoFailedToLoad(const AdUnit&,
                                                  const AdFailedToLoadEventArgs& args) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
}

}  // namespace pomki
