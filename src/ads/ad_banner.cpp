#include "ads/ad_banner.h"

#include "platform/core/registry.h"

#include "ads/ad.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/timer.h"

namespace pomki {

POMKI_REGISTER(AdBanner);

void AdBanner::Describe(ClassBuilder<AdBanner>& c) {
    c.Field("Android_Banner", &AdBanner::Android_Banner)
        .Field("ios_Banner", &AdBanner::ios_Banner)
        .Field("pc_env", &AdBanner::pc_env)
        .Method("RequestBanner", &AdBanner::RequestBanner)
        .Method("bannershow", &AdBanner::bannershow)
        .Method("bannerhide", &AdBanner::bannerhide)
        .Method("bannersetposition1", &AdBanner::bannersetposition1)
        .Method("bannersetposition2", &AdBanner::bannersetposition2)
        .Method("bannersetposition3", &AdBanner::bannersetposition3)
        .Method("DestroyAd", &AdBanner::DestroyAd);
}

void AdBanner::Awake() {
    // The banner of an earlier screen is still up: this screen's copy would be a second one.
    for (AdBanner* other : World::Get().FindObjectsOfType<AdBanner>()) {
        if (other != this && other->kept_) {
            other->bannerScreen_ = SceneManager::activeSceneName();
            GameObject::Destroy(gameObject());
            return;
        }
    }
    const Ad ids = Ad::Identifiers();
    Android_Banner = ids.Android_Banner;
    ios_Banner = ids.ios_Banner;
    kept_ = true;
    bannerScreen_ = SceneManager::activeSceneName();
    GameObject::DontDestroyOnLoad(gameObject());
}

void AdBanner::Start() {
    if (!kept_) return;
    RequestBanner();
    Timer::After(gameObject(), kShowAgainSeconds, [this] {
        if (onBannerScreen()) bannershow();
    });
}

void AdBanner::Update() {
    if (!kept_) return;
    // A reload of the same scene keeps what the screen decided.
    const std::string& scene = SceneManager::activeSceneName();
    if (scene == screen_) return;
    screen_ = scene;
    if (onBannerScreen())
        bannershow();
    else
        bannerhide();
}

void AdBanner::RequestBanner() {
    // A banner asked for again replaces the one before it rather than leaving it on screen.
    if (bannerView) bannerView->Destroy();
    bannerView = MobileAds::CreateBannerView(Ad::ForPlatform(Android_Banner, ios_Banner, pc_env),
                                             AdSize::Banner, AdPosition::Bottom);
    request = AdRequest::Builder().AddTestDevice("").Build();
    if (!bannerView) return;
    bannerView->LoadAd(request);
    bannerView->Show();
}

void AdBanner::bannershow() {
    if (bannerView) bannerView->Show();
}

void AdBanner::bannerhide() {
    if (bannerView) bannerView->Hide();
}

void AdBanner::bannersetposition1() {
    if (bannerView) bannerView->SetPosition(AdPosition::Top);
}

void AdBanner::bannersetposition2() {
    if (bannerView) bannerView->SetPosition(AdPosition::Bottom);
}

void AdBanner::bannersetposition3() {
    if (bannerView) bannerView->SetPosition(0, 0);
}

void AdBanner::DestroyAd() {
    if (bannerView) bannerView->Destroy();
}

void AdBanner::OnDestroy() {
    // The view goes with its component: nothing else would ever take it off the screen.
    DestroyAd();
}

}  // namespace pomki
