#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace pomki {

class Rigidbody2D;

// A belt surface: every body touching it is pushed along `driveDirection` each
// physics step while it moves slower than the belt along that direction.
class Conveyor : public Component {
    POMKI_COMPONENT(Conveyor, Component)
  public:
    bool isOn = false;  // only what the belt reports; the push runs either way
    float targetDriveSpeed = 3;
    Vector3 driveDirection{1, 0, 0};  // normalised when first active
    float _forcePower = 50;
    float _currentSpeed = 0;
    // Bodies whose contact began and has not ended, once per contact (so a body
    // touching with two colliders is listed twice); empty for a fixed collider.
    std::vector<Ref<Rigidbody2D>> _rigidbodies;

    float currentSpeed() const { return _currentSpeed; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<Conveyor>& c);
};

}  // namespace pomki
