#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_unit.h"

namespace pomki {

// The ad SDK's entry points as game code calls them, over the current run's AdService. Without
// one (a test world with no ad layer) nothing is made and initialising does nothing.
class MobileAds {
  public:
    static void Initialize(const std::string& appId);
    static std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position);
    static std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId);
};

// The mediation network's privacy switches; set before it is initialised.
class AdMediation {
  public:
    static void SetIsAgeRestrictedUser(bool restricted);
    static void SetHasConsent(bool consent);
    static void Initialize();
};

}  // namespace pomki
