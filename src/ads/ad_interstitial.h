#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_unit.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/run_value.h"

namespace pomki {

// Keeps one interstitial loaded for the whole run, shared by every AdInterstitial: the first one
// started asks for it, and after each showing it is replaced by a fresh one. Shown through the
// class (DisplayInterstitial) by whatever decides it is time.
//
// The closed event arrives on the ad layer's thread; its handler only sets an atomic flag, and
// the replacement is made here on the main thread. Each started AdInterstitial listens to the
// shared one, so it is still replaced after the scene that asked for it has gone.
class AdInterstitial : public Component {
    POMKI_COMPONENT(AdInterstitial, Component)
  public:
    std::string Android_Interstitial;
    std::string ios_Interstitial;
    std::string pc_env = "unexpected_platform";
    // The run's interstitial, one slot for every instance; empty until the first request and
    // again after DestroyAd.
    static inline RunValue<AdInterstitial, std::shared_ptr<InterstitialAd>> _interstitial;

    void RequestInterstitial();
    static void DisplayInterstitial();
    void HandleAdClosed(const AdUnit& sender, const AdEventArgs& args);  // on the ad thread
    void DestroyAd();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(ClassBuilder<AdInterstitial>& c);

  private:
    // The slot's interstitial, when it holds one that is not destroyed.
    static std::shared_ptr<InterstitialAd> Held();
    void ShowFromScene();  // DisplayInterstitial from a scene's event list
    void Listen(InterstitialAd& ad);

    std::atomic<bool> _closed{false};
    AdSubscription _onClosed;
};

}  // namespace pomki
