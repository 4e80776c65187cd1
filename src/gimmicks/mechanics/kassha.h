#pragma once

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class Rigidbody2D;

// A driven pulley wheel: a steady torque each physics step; an optional follower
// object is kept on the wheel's position.
class Kassha : public Component {
    POMKI_COMPONENT(Kassha, Component)
  public:
    float speed = 1;  // torque per step, N·m
    Ref<Rigidbody2D> rb;
    Ref<GameObject> copyPosition;

    void Awake() override;
    void FixedUpdate() override;
    static void Describe(ClassBuilder<Kassha>& c);
};

}  // namespace pomki
