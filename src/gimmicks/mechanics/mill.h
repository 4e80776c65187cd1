#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace pomki {

class Rigidbody2D;

// A heavy wheel that turns freely under what pushes it, held at its place.
class Mill : public Component {
    POMKI_COMPONENT(Mill, Component)
  public:
    float angularDrag = 1;
    float millMass = 100;
    Ref<Rigidbody2D> allRb;
    Vector2 localPos;

    void Awake() override;
    void FixedUpdate() override;
    static void Describe(ClassBuilder<Mill>& c);
};

}  // namespace pomki
