#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"

namespace pomki {

class AdService;

// What banners, interstitials and the rewarded video share: a unit identifier, a load state
// that any thread may read, and the events the SDK raises on its own thread. Made and driven by
// the AdService on the main thread; held by the game through shared pointers.
class AdUnit {
  public:
    enum class State : int { Idle, Loading, Loaded, Failed, Showing, Destroyed };

    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_.load(std::memory_order_acquire); }
    bool IsLoaded() const { return state() == State::Loaded; }
    // Still served by a live ad layer (main thread).
    bool attached() const { return service_ != nullptr; }

    // Raised on the ad thread.
    AdEvent<const AdUnit&, const AdEventArgs&> OnAdLoaded;
    AdEvent<const AdUnit&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<const AdUnit&, const AdEventArgs&> OnAdClosed;

  protected:
    AdUnit(AdService* service, AdFormat format, std::string unitId)
        : format_(format), unitId_(std::move(unitId)), service_(service) {}

    void Load(const AdRequest& request);
    bool ShowFullScreen();
    void DestroyUnit();
    AdService* service() const { return service_; }
    void SetUnitIdentifier(std::string unitId) { unitId_ = std::move(unitId); }

  private:
    friend class AdService;
    void SetState(State s) { state_.store(s, std::memory_order_release); }

    AdFormat format_;
    std::string unitId_;
    AdService* service_;  // main thread; null once the service has gone
    std::atomic<State> state_{State::Idle};
    uint64_t loadTicket_ = 0;  // the load whose answer counts (main thread)
};

// A banner view: exists at once, loads in the background, and may be shown before it has
// loaded (it appears when it has).
class BannerView : public AdUnit {
  public:
    void LoadAd(const AdRequest& request) { Load(request); }
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void SetPosition(AdPosition position) {
        position_ = position;
        x_ = y_ = 0;
    }
    // The top-left corner at (x, y) screen points from the top left of the screen.
    void SetPosition(int x, int y) {
        position_ = AdPosition::Absolute;
        x_ = x;
        y_ = y;
    }
    void Destroy() { DestroyUnit(); }

    bool visible() const { return visible_; }
    bool drawn() const { return visible_ && IsLoaded(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    int x() const { return x_; }
    int y() const { return y_; }

  private:
    friend class AdService;
    BannerView(AdService* service, std::string unitId, AdSize size, AdPosition position)
        : AdUnit(service, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

    AdSize size_;
    AdPosition position_;
    int x_ = 0;
    int y_ = 0;
    bool visible_ = false;
};

// A full-screen ad between screens; one use: shown once, then destroyed and replaced.
class InterstitialAd : public AdUnit {
  public:
    void LoadAd(const AdRequest& request) { Load(request); }
    // Shows it when loaded; false when there was nothing to show.
    bool Show() { return ShowFullScreen(); }
    void Destroy() { DestroyUnit(); }

  private:
    friend class AdService;
    InterstitialAd(AdService* service, std::string unitId)
        : AdUnit(service, AdFormat::Interstitial, std::move(unitId)) {}
};

// The one rewarded video of a run: loaded for a unit, shown, and loaded again after each show.
// Its reward comes (OnAdRewarded) before it closes when it was watched to the end.
class RewardBasedVideoAd : public AdUnit {
  public:
    // The run's rewarded video, the same object every time; null when the run has no ad layer.
    static std::shared_ptr<RewardBasedVideoAd> Instance();

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool Show() { return ShowFullScreen(); }

    AdEvent<const AdUnit&, const Reward&> OnAdRewarded;

  private:
    friend class AdService;
    explicit RewardBasedVideoAd(AdService* service)
        : AdUnit(service, AdFormat::RewardedVideo, {}) {}
    void SetUnitId(const std::string& unitId);
};

}  // namespace pomki
