#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class AdReward;

// The hint button: a tap asks the stage's AdReward (on "AdManager") for the hint video. While
// no video is ready to show, `noVideoCover` dims the icon; the button stays tappable, so a tap
// then says why and asks for another video.
class BTN_HINT : public Component {
    POMKI_COMPONENT(BTN_HINT, Component)
  public:
    Ref<GameObject> AdManager;
    Ref<AdReward> rewardAd;
    Ref<GameObject> noVideoCover;  // authored

    void HINT_TAP();

    void Start() override;
    void Update() override;
    static void Describe(ClassBuilder<BTN_HINT>& c);
};

}  // namespace pomki
