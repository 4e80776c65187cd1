/*
 * Forwards each static call to the AdService of the current World, looked up anew on every call,
 * so no pointer to a service outlives a change of world. Without a service the create calls return
 * null.
 */
#include "platform/ads/mobile_ads.h"

#include "platform/ads/ad_service.h"
#include "platform/core/world.h"

namespace pomki {
namespace {
AdService* Service() {
    return AdService::Of(World::current());
}
}  // namespace

void MobileAds::Initialize(const std::string& appId) {
    if (AdService* s = Service()) s->Initialize(appId);
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
    AdService* s = Service();
    return s ? s->CreateBanner(unitId, size, position) : nullptr;
}

std::shared_ptr<InterstitialAd> MobileAds::CreateInterstitialAd(const std::string& unitId) {
    AdService* s = Service();
    return s ? s->CreateInterstitial(unitId) : nullptr;
}

void AdMediation::SetIsAgeRestrictedUser(bool restricted) {
    if (AdService* s = Service()) s->mediation().ageRestricted = restricted;
}

void AdMediation::SetHasConsent(bool consent) {
    if (AdService* s = Service()) s->mediation().consent = consent;
}

void AdMediation::Initialize() {
    if (AdService* s = Service()) {
        AdMediationState& m = s->mediation();
        // Snapshots both switches as they stand now: a SetHasConsent after this call changes
        // consent, while initializedWithConsent keeps its value until Initialize runs again.
        m.initialized = true;
        m.initializedAgeRestricted = m.ageRestricted;
        m.initializedWithConsent = m.consent;
    }
}

}  // namespace pomki
