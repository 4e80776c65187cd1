/*
 * Loads, shows and replaces the interstitial held in the shared slot _interstitial. Awake reads
 * the identifiers that Start may need at once, since Start requests an ad unless one is already
 * held. A close goes from the ad's event through HandleAdClosed to the _closed flag, which a later
 * Update consumes to request the successor.
 */
#include "ads/ad_interstitial.h"

#include "platform/core/registry.h"

#include "ads/ad.h"
#include "platform/ads/mobile_ads.h"

namespace pomki {

POMKI_REGISTER(AdInterstitial);

void AdInterstitial::Describe(ClassBuilder<AdInterstitial>& c) {
    // DisplayInterstitial is static, so its scene-callable name is bound to the member
    // ShowFromScene, which forwards to it.
    c.Field("Android_Interstitial", &AdInterstitial::Android_Interstitial)
        .Field("ios_Interstitial", &AdInterstitial::ios_Interstitial)
        .Field("pc_env", &AdInterstitial::pc_env)
        .Method("RequestInterstitial", &AdInterstitial::RequestInterstitial)
        .Method("DisplayInterstitial", &AdInterstitial::ShowFromScene)
        .Method("DestroyAd", &AdInterstitial::DestroyAd);
}

// A detached or destroyed ad counts as none, so Start requests a new one instead of listening to
// it.
std::shared_ptr<InterstitialAd> AdInterstitial::Held() {
    std::shared_ptr<InterstitialAd> ad = _interstitial;
    if (ad && ad->attached() && ad->state() != AdUnit::State::Destroyed) return ad;
    return nullptr;
}

void AdInterstitial::Awake() {
    const Ad ids = Ad::Identifiers();
    Android_Interstitial = ids.Android_Interstitial;
    ios_Interstitial = ids.ios_Interstitial;
}

void AdInterstitial::Start() {
    if (std::shared_ptr<InterstitialAd> ad = Held())
        Listen(*ad);
    else
        RequestInterstitial();
}

void AdInterstitial::Listen(InterstitialAd& ad) {
    _onClosed = ad.OnAdClosed.Subscribe(
        [this](const AdUnit& s, const AdEventArgs& a) { HandleAdClosed(s, a); });
}

// Listening comes before LoadAd, so the new ad is already followed when it starts loading. If no
// ad could be created, the slot is left empty.
void AdInterstitial::RequestInterstitial() {
    if (std::shared_ptr<InterstitialAd> old = Held()) old->Destroy();
    std::shared_ptr<InterstitialAd> ad = MobileAds::CreateInterstitialAd(
        Ad::ForPlatform(Android_Interstitial, ios_Interstitial, pc_env));
    _interstitial = ad;
    if (!ad) return;
    Listen(*ad);
    ad->LoadAd(AdRequest::Builder().AddTestDevice("").Build());
}

void AdInterstitial::DisplayInterstitial() {
    std::shared_ptr<InterstitialAd> ad = Held();
    if (ad && ad->IsLoaded()) ad->Show();
}

void AdInterstitial::ShowFromScene() {
    DisplayInterstitial();
}

void AdInterstitial::HandleAdClosed(const AdUnit&, const AdEventArgs&) {
    _closed.store(true);
}

void AdInterstitial::Update() {
    // The exchange reads and clears the flag in one step, so a close arriving between the two is
    // not lost.
    if (!_closed.exchange(false)) return;
    // Every listener hears the close; the first to see it replaces the shown one, the others
    // then find a fresh one loading.
    if (std::shared_ptr<InterstitialAd> ad = Held(); ad && ad->state() != AdUnit::State::Idle)
        return;
    RequestInterstitial();
}

void AdInterstitial::DestroyAd() {
    if (std::shared_ptr<InterstitialAd> ad = Held()) ad->Destroy();
    _interstitial = nullptr;
}

// The subscribed lambda captures this, so the subscription ends with the component; the shared ad
// stays in the slot.
void AdInterstitial::OnDestroy() {
    _onClosed.Reset();
}

}  // namespace pomki
