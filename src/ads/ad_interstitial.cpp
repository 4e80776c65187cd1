#include "ads/ad_interstitial.h"

#include "ads/ad.h"
#include "platform/ads/mobile_ads.h"

namespace pomki {

POMKI_REGISTER(AdInterstitial);

void AdInterstitial::Describe(ClassBuilder<AdInterstitial>& c) {
    c.Field("Android_Interstitial", &AdInterstitial::Android_Interstitial)
        .Field("ios_Interstitial", &AdInterstitial::ios_Interstitial)
        .Field("pc_env", &AdInterstitial::pc_env)
        .Method("RequestInterstitial", &AdInterstitial::RequestInterstitial)
        .Method("DisplayInterstitial", &AdInterstitial::ShowFromScene)
        .Method("DestroyAd", &AdInterstitial::DestroyAd);
}

bool AdInterstitial::SlotHoldsOne() {
    return _interstitial && _interstitial->attached() &&
           _interstitial->state() != AdUnit::State::Destroyed;
}

void AdInterstitial::Awake() {
    const Ad ids = Ad::Identifiers();
    Android_Interstitial = ids.Android_Interstitial;
    ios_Interstitial = ids.ios_Interstitial;
}

void AdInterstitial::Start() {
    if (SlotHoldsOne()) Listen();
    else RequestInterstitial();
}

void AdInterstitial::Listen() {
    _onClosed = _interstitial->OnAdClosed.Subscribe(
        [this](const AdUnit& s, const AdEventArgs& a) { HandleAdClosed(s, a); });
}

void AdInterstitial::RequestInterstitial() {
    if (SlotHoldsOne()) _interstitial->Destroy();
    _interstitial = MobileAds::CreateInterstitialAd(
        Ad::ForPlatform(Android_Interstitial, ios_Interstitial, pc_env));
    if (!_interstitial) return;
    Listen();
    _interstitial->LoadAd(AdRequest::Builder().AddTestDevice("").Build());
}

void AdInterstitial::DisplayInterstitial() {
    if (SlotHoldsOne() && _interstitial->IsLoaded()) _interstitial->Show();
}

void AdInterstitial::ShowFromScene() {
    DisplayInterstitial();
}

void AdInterstitial::HandleAdClosed(const AdUnit&, const AdEventArgs&) {
    _closed.store(true);
}

void AdInterstitial::Update() {
    if (!_closed.exchange(false)) return;
    // Every listener hears the close; the first to see it replaces the shown one, the others
    // then find a fresh one loading.
    if (SlotHoldsOne() && _interstitial->state() != AdUnit::State::Idle) return;
    RequestInterstitial();
}

void AdInterstitial::DestroyAd() {
    if (SlotHoldsOne()) _interstitial->Destroy();
    _interstitial.reset();
}

void AdInterstitial::OnDestroy() {
    _onClosed.Reset();
}

}  // namespace pomki
