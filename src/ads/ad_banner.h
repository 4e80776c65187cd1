#pragma once

#include <memory>
#include <string>

#include "core/scene_singleton.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_unit.h"

namespace pomki {

// The banner at the edge of the screen. Its object survives scene loads, so one banner stays
// up from the first screen that has one; a later screen's AdBanner finds it there and removes
// itself, so the banner exists once however often such a screen is opened. It shows on the
// screens that place an AdBanner (those with room at the bottom edge) and hides on the others
// (the stages, whose buttons and drawing reach the edges, and the busier menus).
class AdBanner : public SceneSingleton<AdBanner> {
    POMKI_COMPONENT(AdBanner, Component)
  public:
    static constexpr float kShowAgainSeconds = 7;

    std::string Android_Banner;
    std::string ios_Banner;
    std::string pc_env = "unexpected_platform";
    std::shared_ptr<BannerView> bannerView;
    AdRequest request;

    void RequestBanner();
    void bannershow();
    void bannerhide();
    void bannersetposition1();  // top centre
    void bannersetposition2();  // bottom centre
    void bannersetposition3();  // the top-left corner, (0, 0)
    void DestroyAd();

    // Replaces the scene singleton's creation step: no duplicate check of the base.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(ClassBuilder<AdBanner>& c);

  private:
    bool kept_ = false;         // this is the banner that survives loads
    std::string screen_;        // the scene it last placed itself for
    std::string bannerScreen_;  // the last scene that placed an AdBanner
    bool onBannerScreen() const { return screen_ == bannerScreen_; }
};

}  // namespace pomki
