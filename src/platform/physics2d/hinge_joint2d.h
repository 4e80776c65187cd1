#pragma once

#include "platform/physics2d/joint2d.h"
#include "platform/physics2d/joint_parts.h"

namespace pomki {

// A pin about the anchor: the own body turns freely relative to the
// connected body (or the world), within limits and driven by a motor when
// asked. Angles count the own body's counter-clockwise turn relative to the
// connected one, from how they stood when the joint was connected.
class HingeJoint2D : public Joint2D {
    POMKI_COMPONENT(HingeJoint2D, Joint2D)
  public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

    static void Describe(ClassBuilder<HingeJoint2D>& c);

  protected:
    JointDef MakeDef(const Frame& frame) const override;

  private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace pomki
