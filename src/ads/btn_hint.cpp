/*
 * Connects the hint button to the stage's ad object: Start looks up the AdReward, Update matches
 * the cover to whether its video is loaded, and HINT_TAP passes the tap on either way.
 */
#include "ads/btn_hint.h"

#include "platform/core/registry.h"

#include "ads/ad_names.h"
#include "ads/ad_reward.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(BTN_HINT);

void BTN_HINT::Describe(ClassBuilder<BTN_HINT>& c) {
    c.Field("AdManager", &BTN_HINT::AdManager)
        .Field("rewardAd", &BTN_HINT::rewardAd)
        .Field("noVideoCover", &BTN_HINT::noVideoCover)
        .Method("HINT_TAP", &BTN_HINT::HINT_TAP);
}

void BTN_HINT::Start() {
    // The stage places the ad object and the button from separate templates.
    AdManager = GameObject::Find(AdObjectName::AD_MANAGER);
    rewardAd = AdManager ? AdManager->GetComponent<AdReward>() : nullptr;
}

void BTN_HINT::Update() {
    if (!noVideoCover) return;
    const bool ready =
        rewardAd && rewardAd->_rewardBasedVideo && rewardAd->_rewardBasedVideo->IsLoaded();
    // The cover should be the opposite of ready, so equal values mean it is wrong: active while
    // ready is true gets switched off.
    if (noVideoCover->activeSelf() == ready) noVideoCover->SetActive(!ready);
}

void BTN_HINT::HINT_TAP() {
    Log::Info("TAP ANDROID");
    if (rewardAd) rewardAd->DisplayReward();
}

}  // namespace pomki
