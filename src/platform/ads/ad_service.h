#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_thread.h"
#include "platform/ads/ad_unit.h"
#include "platform/core/system.h"
#include "platform/render/rect.h"

namespace pomki {

class World;

// The mediation network's privacy flags, and what they were when it was initialised.
struct AdMediationState {
    bool ageRestricted = false;
    bool consent = false;
    bool initialized = false;
    bool initializedAgeRestricted = false;
    bool initializedWithConsent = false;
};

// The ad layer of a run, in place of a phone's ad SDK: it makes the banner views and
// interstitials, holds the run's one rewarded video, asks its provider (AdNetwork) how each
// load and show is answered, and keeps what is on screen for the overlay to draw.
//
// Threads: everything here runs on the main thread except the ad events, which are raised on
// the service's own AdThread, as an SDK raises them. Answers fall due by frames of game time:
// in BeginFrame the service applies the answers due, posts their events to the ad thread and
// waits until they have been delivered, so a handler's flag is set before the frame's hooks run
// and a run is repeatable. Unit states are atomics; nothing else is shared.
//
// Input: while a full-screen ad shows it takes the pointer and the back key (the game below
// sees nothing), and a press on a drawn banner belongs to the banner until released. Made by
// the runner (before the UI's event system); tests add their own.
class AdService : public System {
  public:
    explicit AdService(World& world, std::unique_ptr<AdNetwork> network);
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    static AdService* Of(World* world);

    void SetNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& network() { return *network_; }

    // --- the SDK's entry points (main thread) ---------------------------------------------
    void Initialize(const std::string& appId);
    const std::string& appId() const { return appId_; }
    int initializations() const { return initializations_; }
    AdMediationState& mediation() { return mediation_; }

    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
    const std::shared_ptr<RewardBasedVideoAd>& rewardBasedVideo() const { return rewarded_; }

    // Called by the units.
    void Load(AdUnit& unit, const AdRequest& request);
    bool ShowFullScreen(AdUnit& unit);
    void Destroy(AdUnit& unit);

    // --- what is on screen ------------------------------------------------------------------
    int64_t frame() const { return frame_; }
    std::vector<std::shared_ptr<BannerView>> DrawnBanners() const;
    // A banner's place in screen points (origin bottom left).
    Rect BannerRect(const BannerView& banner) const;
    const std::shared_ptr<AdUnit>& fullScreen() const { return fullScreen_; }
    int64_t fullScreenFrames() const { return fullScreen_ ? frame_ - shownAt_ : 0; }
    bool fullScreenRewarded() const { return rewardGiven_; }
    bool closeButtonShown() const;
    Rect CloseButtonRect() const;
    // The player's close button: closes the full-screen ad, with its reward when earned.
    void CloseFullScreen();
    std::thread::id adThreadId() const { return thread_.id(); }

    void BeginFrame() override;

  private:
    struct Pending {
        std::weak_ptr<AdUnit> unit;
        uint64_t ticket;
        int64_t due;
        LoadAnswer answer;
    };

    template <class T>
    std::shared_ptr<T> Track(std::shared_ptr<T> unit);
    void TakeInput();
    void ApplyDueLoads();
    void Deliver(std::function<void()> delivery);

    World& world_;
    std::unique_ptr<AdNetwork> network_;
    std::string appId_;
    int initializations_ = 0;
    AdMediationState mediation_;
    std::vector<std::weak_ptr<AdUnit>> units_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
    std::vector<Pending> pending_;
    uint64_t nextTicket_ = 1;
    int64_t frame_ = 0;

    std::shared_ptr<AdUnit> fullScreen_;
    int64_t shownAt_ = 0;
    int64_t closeDue_ = -1;  // a scripted close, or -1: the player closes
    bool rewardGiven_ = false;
    bool bannerHasPointer_ = false;
    bool posted_ = false;

    AdThread thread_;  // last: joined first, while the rest still exists
};

}  // namespace pomki
