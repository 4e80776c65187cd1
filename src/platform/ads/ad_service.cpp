/*
 * Drives the ads by a frame counter instead of real time. Loads and shows ask the AdNetwork at
 * once, but a load's answer waits in a queue until its frame comes round in BeginFrame, which also
 * handles input, rewards and scripted closes. State changes happen on the main thread and come
 * before the matching event is posted to the AdThread. The service holds most units weakly, so the
 * game's pointers decide how long a banner or interstitial lives.
 */
#include "platform/ads/ad_service.h"

#include <algorithm>

#include "platform/ads/ad_provider_setting.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// Ahead of the UI's event system, so that a full-screen ad takes the pointer before any widget.
POMKI_REGISTER_SYSTEM(AdService, 45, [](World& world, const PlatformOptions& options) {
    // Headless runs take scripted answers (the runner may replace the script); a window gets the
    // provider its build settings name.
    std::unique_ptr<AdNetwork> network = options.headless ? std::make_unique<ScriptedAdNetwork>()
                                                          : AdProviderSetting::MakeNetwork(world);
    return std::make_unique<AdService>(world, std::move(network));
});

// In screen points: on a screen 400 wide the button's left edge is at 400 - 12 - 40 = 348.
constexpr float kCloseButtonSize = 40;
constexpr float kCloseButtonMargin = 12;

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded video";
    }
    return "ad";
}

const AdSize AdSize::Banner{320, 50};

// The rewarded video is tracked like the other units, because Load and ShowFullScreen find a
// unit's owner through units_. It is built with plain new since its constructor is private and
// make_shared could not reach it.
AdService::AdService(World& world, std::unique_ptr<AdNetwork> network)
    : world_(world), network_(std::move(network)) {
    rewarded_ = Track(std::shared_ptr<RewardBasedVideoAd>(new RewardBasedVideoAd(this)));
}

// Waits for running handlers first, then detaches the units the game still holds. After that their
// loads do nothing and their shows return false, instead of reaching a dead service.
AdService::~AdService() {
    thread_.Drain();
    for (const auto& weak : units_) {
        if (auto unit = weak.lock()) unit->service_ = nullptr;
    }
}

AdService* AdService::Of(World* world) {
    return world ? world->GetSystem<AdService>() : nullptr;
}

// The network must not be null, as Load and ShowFullScreen call it unchecked. Answers already
// queued stay as the previous network gave them.
void AdService::SetNetwork(std::unique_ptr<AdNetwork> network) {
    network_ = std::move(network);
}

void AdService::Initialize(const std::string& appId) {
    appId_ = appId;
    ++initializations_;
}

// Drops the entries of dead units before adding one, so the list does not grow with every ad a
// long run makes. The list keeps creation order, which is also the order banners are drawn in.
template <class T>
std::shared_ptr<T> AdService::Track(std::shared_ptr<T> unit) {
    std::erase_if(units_, [](const auto& w) { return w.expired(); });
    units_.push_back(unit);
    return unit;
}

std::shared_ptr<BannerView> AdService::CreateBanner(const std::string& unitId, AdSize size,
                                                    AdPosition position) {
    return Track(std::shared_ptr<BannerView>(new BannerView(this, unitId, size, position)));
}

std::shared_ptr<InterstitialAd> AdService::CreateInterstitial(const std::string& unitId) {
    return Track(std::shared_ptr<InterstitialAd>(new InterstitialAd(this, unitId)));
}

// Starts a load for an idle or failed unit and queues the network's answer. In the other states
// the call is ignored, so a loaded ad must be shown before it can be loaded again.
void AdService::Load(AdUnit& unit, const AdRequest& request) {
    switch (unit.state()) {
        case AdUnit::State::Destroyed:
        case AdUnit::State::Showing:
        case AdUnit::State::Loaded:
        case AdUnit::State::Loading:  // answered by the load already under way
            return;
        case AdUnit::State::Idle:
        case AdUnit::State::Failed:
            break;
    }
    // The unit arrives as a plain reference; the tracked list supplies the shared pointer that the
    // pending entry needs.
    std::shared_ptr<AdUnit> self;
    for (const auto& weak : units_) {
        auto u = weak.lock();
        if (u.get() == &unit) self = u;
    }
    if (!self) return;
    unit.SetState(AdUnit::State::Loading);
    unit.loadTicket_ = nextTicket_++;
    LoadAnswer answer = network_->AnswerLoad(unit.format(), unit.unitId(), request);
    // An answer takes at least one frame: asked at frame 100, 60 frames fall due at 160 and 0
    // frames at 101. The fields are initialised left to right, so the frame count is read before
    // the answer is moved.
    pending_.push_back(
        {self, unit.loadTicket_, frame_ + std::max<int64_t>(answer.frames, 1), std::move(answer)});
}

// Refuses a unit that is not loaded, and also any unit while another full-screen ad is up.
// fullScreen_ owns the ad, so it stays alive on screen even if the game lets go of it.
bool AdService::ShowFullScreen(AdUnit& unit) {
    if (!unit.IsLoaded() || fullScreen_) return false;
    for (const auto& weak : units_) {
        auto u = weak.lock();
        if (u.get() == &unit) fullScreen_ = u;
    }
    if (!fullScreen_) return false;
    unit.SetState(AdUnit::State::Showing);
    shownAt_ = frame_;
    rewardGiven_ = false;
    std::optional<ShowAnswer> answer = network_->AnswerShow(unit.format());
    // A scripted close comes at least one frame after the show; -1 leaves closing to the player.
    closeDue_ = answer ? frame_ + std::max<int64_t>(answer->frames, 1) : -1;
    return true;
}

void AdService::Destroy(AdUnit& unit) {
    unit.SetState(AdUnit::State::Destroyed);
    // Tickets start at 1, so 0 matches no queued answer and a late one is dropped. A full-screen
    // ad destroyed here vanishes without OnAdClosed.
    unit.loadTicket_ = 0;
    if (fullScreen_.get() == &unit) fullScreen_.reset();
}

std::vector<std::shared_ptr<BannerView>> AdService::DrawnBanners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& weak : units_) {
        auto unit = weak.lock();
        if (!unit || unit->format() != AdFormat::Banner) continue;
        auto banner = std::static_pointer_cast<BannerView>(unit);
        if (banner->drawn()) out.push_back(std::move(banner));
    }
    return out;
}

// Flips the SDK's top-down placement into bottom-up screen points. On a 400 × 800 screen a 320 ×
// 50 banner at the top gets x 40, y 750; at absolute (10, 20) it gets x 10, y 800 - 20 - 50 = 730.
Rect AdService::BannerRect(const BannerView& banner) const {
    const float w = static_cast<float>(banner.size().width);
    const float h = static_cast<float>(banner.size().height);
    const float sw = static_cast<float>(world_.screenWidth());
    const float sh = static_cast<float>(world_.screenHeight());
    switch (banner.position()) {
        case AdPosition::Top:
            return {(sw - w) / 2, sh - h, w, h};
        case AdPosition::Bottom:
            return {(sw - w) / 2, 0, w, h};
        case AdPosition::Absolute:
            return {static_cast<float>(banner.x()), sh - static_cast<float>(banner.y()) - h, w, h};
    }
    return {};
}

bool AdService::closeButtonShown() const {
    if (!fullScreen_) return false;
    // The video's close button is always there (closing early forfeits the reward).
    return fullScreen_->format() == AdFormat::RewardedVideo ||
           fullScreenFrames() >= kInterstitialCloseDelayFrames;
}

Rect AdService::CloseButtonRect() const {
    const float sw = static_cast<float>(world_.screenWidth());
    const float sh = static_cast<float>(world_.screenHeight());
    return {sw - kCloseButtonMargin - kCloseButtonSize, sh - kCloseButtonMargin - kCloseButtonSize,
            kCloseButtonSize, kCloseButtonSize};
}

// Does nothing until the close button is up, which holds for scripted closes too. BeginFrame then
// tries again: an interstitial shown at frame 200 and due to close at 210 goes at 320.
void AdService::CloseFullScreen() {
    if (!fullScreen_ || !closeButtonShown()) return;
    std::shared_ptr<AdUnit> unit = std::move(fullScreen_);
    fullScreen_.reset();
    closeDue_ = -1;
    // Shown once: the next show needs a new load.
    unit->SetState(AdUnit::State::Idle);
    // The captured pointer keeps the unit alive until its handlers have run.
    Deliver([unit] { unit->OnAdClosed.Invoke(*unit, AdEventArgs{}); });
}

// posted_ tells BeginFrame to wait. A delivery posted between frames is waited for in the next
// one.
void AdService::Deliver(std::function<void()> delivery) {
    thread_.Post(std::move(delivery));
    posted_ = true;
}

void AdService::TakeInput() {
    Input& input = world_.input();
    const Vector2 p = input.pointerPosition();
    auto inside = [&p](const Rect& r) {
        return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
    };
    if (fullScreen_) {
        // The button acts on release. The input is swallowed even in the frame that closes the ad,
        // so the game does not see that release.
        if (input.pointerReleasedThisFrame() && inside(CloseButtonRect())) CloseFullScreen();
        input.Swallow();
        return;
    }
    if (input.pointerPressedThisFrame()) {
        for (const auto& banner : DrawnBanners()) {
            if (inside(BannerRect(*banner))) bannerHasPointer_ = true;
        }
    }
    if (bannerHasPointer_) {
        // The flag clears when the pointer is let go, but this frame is still swallowed, or the
        // game would get a release without its press.
        if (!input.pointerHeld()) bannerHasPointer_ = false;
        input.Swallow();
    }
}

void AdService::ApplyDueLoads() {
    // In the order they were asked for, so that answers due together arrive in that order.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > frame_) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        std::shared_ptr<AdUnit> unit = p.unit.lock();
        // Skips answers whose unit has died, been destroyed or moved on to a newer load.
        if (!unit || unit->loadTicket_ != p.ticket || unit->state() != AdUnit::State::Loading)
            continue;
        if (p.answer.filled) {
            unit->SetState(AdUnit::State::Loaded);
            Deliver([unit] { unit->OnAdLoaded.Invoke(*unit, AdEventArgs{}); });
        } else {
            unit->SetState(AdUnit::State::Failed);
            // The message is copied because the due list may be gone by the time the ad thread
            // runs this.
            Deliver([unit, message = p.answer.message] {
                unit->OnAdFailedToLoad.Invoke(*unit, AdFailedToLoadEventArgs{message});
            });
        }
    }
}

// The order matters: the reward check precedes the scripted close, so a video due to close at
// exactly 300 frames still grants its reward, and the event order is reward, then closed. The wait
// comes last to cover all that was posted. A handler must not wait for the main thread, which is
// blocked here meanwhile.
void AdService::BeginFrame() {
    ++frame_;
    TakeInput();
    if (fullScreen_ && fullScreen_->format() == AdFormat::RewardedVideo && !rewardGiven_ &&
        fullScreenFrames() >= kRewardedVideoFrames) {
        rewardGiven_ = true;
        auto video = std::static_pointer_cast<RewardBasedVideoAd>(fullScreen_);
        Deliver([video] { video->OnAdRewarded.Invoke(*video, Reward{}); });
    }
    if (fullScreen_ && closeDue_ >= 0 && frame_ >= closeDue_) CloseFullScreen();
    ApplyDueLoads();
    if (posted_) {
        posted_ = false;
        thread_.Drain();
    }
}

// --- the units ----------------------------------------------------------------------------

void AdUnit::Load(const AdRequest& request) {
    if (service_) service_->Load(*this, request);
}

bool AdUnit::ShowFullScreen() {
    return service_ && service_->ShowFullScreen(*this);
}

void AdUnit::DestroyUnit() {
    if (service_)
        service_->Destroy(*this);
    else
        SetState(State::Destroyed);
}

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
    AdService* service = AdService::Of(World::current());
    return service ? service->rewardBasedVideo() : nullptr;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    // The identifier changes only when Load will accept the request; otherwise the unit would
    // carry a name its current load was not asked for.
    if (state() == State::Idle || state() == State::Failed) SetUnitId(unitId);
    Load(request);
}

void RewardBasedVideoAd::SetUnitId(const std::string& unitId) {
    SetUnitIdentifier(unitId);
}

}  // namespace pomki
