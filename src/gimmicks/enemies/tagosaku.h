#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// A laser turret. Its beam (`Laser`, a hazard zone) is authored inactive and
// switched on by a scene event, usually the turret's own warning animation.
class tagosaku : public Component {
    POMKI_COMPONENT(tagosaku, Component)
  public:
    Ref<GameObject> Laser;

    void laser_start();
    static void Describe(ClassBuilder<tagosaku>& c);
};

}  // namespace pomki
