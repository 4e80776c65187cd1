#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/physics2d/joint_parts.h"

namespace pomki {

class WheelJoint2D;

// The walking machine: a chassis rolling on two wheel joints whose motors
// stay off until something wakes it (a saucer's tyrano_on, or a stage's start
// list); then both wheels turn at `wheelSpeed` with all the torque they need.
class stachoo_moving : public Component {
    POMKI_COMPONENT(stachoo_moving, Component)
  public:
    // The torque the motors are given: enough to climb whatever it meets.
    static constexpr float kMotorTorque = 10000;

    Ref<WheelJoint2D> wheel_1;
    Ref<WheelJoint2D> wheel_2;
    JointMotor2D wheel_mortor;
    int32_t wheelSpeed = 200;  // degrees per second; positive rolls it to the left

    void move_start();
    static void Describe(ClassBuilder<stachoo_moving>& c);
};

}  // namespace pomki
