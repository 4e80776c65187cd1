#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;

// A grabbable thing: its object has a trigger zone and a rigid body. A part of the
// character entering the zone makes the character reach for it, for as long as this
// object exists.
class GrabbableObject : public Component {
    POMKI_COMPONENT(GrabbableObject, Component)
  public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace pomki
