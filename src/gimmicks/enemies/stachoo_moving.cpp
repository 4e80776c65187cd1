/*
 * Switches on the motors of up to two wheel joints when move_start is called; a missing wheel is
 * skipped and the other still runs.
 */
#include "gimmicks/enemies/stachoo_moving.h"

#include "platform/core/registry.h"

#include "platform/physics2d/wheel_joint2d.h"

namespace pomki {

POMKI_REGISTER(stachoo_moving);

void stachoo_moving::Describe(ClassBuilder<stachoo_moving>& c) {
    c.Field("wheel_1", &stachoo_moving::wheel_1)
        .Field("wheel_2", &stachoo_moving::wheel_2)
        .Field("wheel_mortor", &stachoo_moving::wheel_mortor)
        .Field("wheelSpeed", &stachoo_moving::wheelSpeed)
        .Method("move_start", &stachoo_moving::move_start);
}

void stachoo_moving::move_start() {
    // The speed is taken at the time of the call, so a later change to wheelSpeed needs another
    // move_start.
    wheel_mortor.motorSpeed = static_cast<float>(wheelSpeed);
    wheel_mortor.maxMotorTorque = kMotorTorque;
    for (const Ref<WheelJoint2D>& wheel : {wheel_1, wheel_2}) {
        if (!wheel) continue;
        wheel->SetUseMotor(true);
        wheel->SetMotor(wheel_mortor);
    }
}

}  // namespace pomki
