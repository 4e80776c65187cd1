#pragma once

#include "platform/physics2d/joint2d.h"
#include "platform/physics2d/joint_parts.h"

namespace pomki {

// A wheel: sits on the chassis (the joint's own body) and holds the wheel
// (the connected body) at the anchor, free to turn and to slide along the
// suspension's direction against its spring. The motor turns the wheel
// relative to the chassis at motor.motorSpeed degrees per second,
// counter-clockwise positive (so a positive speed rolls it to the left),
// with at most motor.maxMotorTorque.
class WheelJoint2D : public Joint2D {
    POMKI_COMPONENT(WheelJoint2D, Joint2D)
  public:
    JointSuspension2D suspension() const { return suspension_; }
    void SetSuspension(JointSuspension2D suspension);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

    float jointSpeed() const;  // the wheel's turn relative to the chassis, degrees per second

    static void Describe(ClassBuilder<WheelJoint2D>& c);

  protected:
    JointDef MakeDef(const Frame& frame) const override;

  private:
    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace pomki
