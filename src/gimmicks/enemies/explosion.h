#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// An explosion's own clock: the object it is on removes itself `explosion_time`
// seconds after it first becomes active. What the blast does (the hazard zone,
// the push, the flash) is the rest of its object.
class explosion : public Component {
    POMKI_COMPONENT(explosion, Component)
  public:
    float explosion_time = 0.7f;  // seconds

    void Start() override;
    static void Describe(ClassBuilder<explosion>& c);
};

}  // namespace pomki
