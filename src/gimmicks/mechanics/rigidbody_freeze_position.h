#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace pomki {

// Pins its object to the local position it had at creation, every frame and every
// physics step; it may still turn.
class RigidbodyFreezePosition : public Component {
    POMKI_COMPONENT(RigidbodyFreezePosition, Component)
  public:
    Vector3 _defaultPosition;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    static void Describe(ClassBuilder<RigidbodyFreezePosition>& c);

  private:
    void Pin();
};

}  // namespace pomki
