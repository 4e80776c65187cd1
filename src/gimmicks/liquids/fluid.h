#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class CollidingLayer;

// A body of water whose surface (the collider of the CollidingLayer relay
// below it) takes in the particles that land on it: each time enough of them
// touch it at once they vanish and the water rises one step, never past
// `posY_max`.
class Fluid : public Component {
    POMKI_COMPONENT(Fluid, Component)
  public:
    Ref<CollidingLayer> collidingLayer;
    float posY_min = 0;
    float posY_max = 0;
    int32_t minamoUpLiquidCount = 10;
    float minamoUpSpeed = 1;
    EventList minamoUpFunctions;

    void Awake() override;
    void Colliding();
    void MinamoUp();
    static void Describe(ClassBuilder<Fluid>& c);
};

}  // namespace pomki
