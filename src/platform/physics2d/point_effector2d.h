#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;
class Rigidbody2D;

// A push out of (or, with a negative magnitude, into) the trigger zone on its
// object. Every physics step each body with a collider of the mask's layers
// inside the zone feels `forceMagnitude` newtons along the line from the
// zone's centre to the body's centre of mass, applied over the next step. A
// body is pushed once a step however many of its colliders are inside; a body
// right at the centre is pushed up. Bodies without a Rigidbody2D are not moved.
class PointEffector2D : public Component {
    POMKI_COMPONENT(PointEffector2D, Component)
  public:
    float forceMagnitude = 0;  // N
    int32_t colliderMask = -1;

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    static void Describe(ClassBuilder<PointEffector2D>& c);

  private:
    void Push(Collider2D& other);
    std::vector<Ref<Rigidbody2D>> pushed_;  // this step's
};

}  // namespace pomki
