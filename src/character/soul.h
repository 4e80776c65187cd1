#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The character's soul, released at its death: it rises along its own up axis,
// forever, on scaled time.
class Soul : public Component {
    POMKI_COMPONENT(Soul, Component)
  public:
    float speed = 1;  // world units per second

    void Update() override;
    static void Describe(ClassBuilder<Soul>& c);
};

}  // namespace pomki
