/*
 * Keeps a hinge's limits and motor in members and mirrors them to the server joint. Each setter
 * stores its value first and then passes it on if there is a server, without asking the base class
 * for a rebuild. MakeDef writes the same members into a full definition, so values set before the
 * joint exists still reach it.
 */
#include "platform/physics2d/hinge_joint2d.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(HingeJoint2D);

void HingeJoint2D::Describe(ClassBuilder<HingeJoint2D>& c) {
    c.Property("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::SetUseLimits);
    FiniteProperty<&HingeJoint2D::limits, &HingeJoint2D::SetLimits>(c, "limits");
    c.Property("useMotor", &HingeJoint2D::useMotor, &HingeJoint2D::SetUseMotor);
    FiniteProperty<&HingeJoint2D::motor, &HingeJoint2D::SetMotor>(c, "motor");
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (PhysicsWorld* w = server()) w->EnableLimit(jointId(), use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    if (PhysicsWorld* w = server()) w->SetLimitsDeg(jointId(), limits.min, limits.max);
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (PhysicsWorld* w = server()) w->EnableMotor(jointId(), use);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (PhysicsWorld* w = server()) {
        w->SetMotorSpeedDeg(jointId(), motor.motorSpeed);
        w->SetMaxMotorTorque(jointId(), motor.maxMotorTorque);
    }
}

// Reads 0 without a physics system; otherwise the server answers for the joint's id, which is null
// until the joint is built.
float HingeJoint2D::jointAngle() const {
    PhysicsWorld* w = server();
    return w ? w->JointAngleDeg(jointId()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    PhysicsWorld* w = server();
    return w ? w->JointSpeedDeg(jointId()) : 0.0f;
}

JointDef HingeJoint2D::MakeDef(const Frame& frame) const {
    // The connected side is Box2D's A, so that the angle is the own body's turn.
    RevoluteJointDef def;
    def.bodyA = frame.connected;
    def.bodyB = frame.own;
    def.localAnchorA = frame.connectedAnchor;
    def.localAnchorB = frame.ownAnchor;
    // A redefinition on an unchanged connection carries over the joint's reference angle. Measured
    // afresh, a door standing open at 30 degrees would read 0 after a change of enableCollision,
    // and its limits would shift by the same 30 degrees.
    if (!frame.reconnect && frame.current) {
        if (const auto* now = std::get_if<RevoluteJointDef>(frame.current)) {
            def.autoReferenceAngle = false;
            def.referenceAngleDeg = now->referenceAngleDeg;
        }
    }
    def.enableLimit = useLimits_;
    def.lowerAngleDeg = limits_.min;
    def.upperAngleDeg = limits_.max;
    def.enableMotor = useMotor_;
    def.motorSpeedDeg = motor_.motorSpeed;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return def;
}

}  // namespace pomki
