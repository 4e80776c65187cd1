/*
 * Describes a wheel joint to the physics world and steers its motor. Motor changes go straight to
 * the existing joint, while a suspension change goes through Redefine, since the spring and its
 * axis are set in MakeDef. Values set without a world are only stored, and MakeDef picks them up.
 */
#include "platform/physics2d/wheel_joint2d.h"

#include "platform/core/registry.h"

#include <cmath>

namespace pomki {

POMKI_REGISTER(WheelJoint2D);

void WheelJoint2D::Describe(ClassBuilder<WheelJoint2D>& c) {
    FiniteProperty<&WheelJoint2D::suspension, &WheelJoint2D::SetSuspension>(c, "suspension");
    c.Property("useMotor", &WheelJoint2D::useMotor, &WheelJoint2D::SetUseMotor);
    FiniteProperty<&WheelJoint2D::motor, &WheelJoint2D::SetMotor>(c, "motor");
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    suspension_ = suspension;
    Redefine();
}

void WheelJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (PhysicsWorld* w = server()) w->EnableMotor(jointId(), use);
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (PhysicsWorld* w = server()) {
        w->SetMotorSpeedDeg(jointId(), motor.motorSpeed);
        w->SetMaxMotorTorque(jointId(), motor.maxMotorTorque);
    }
}

float WheelJoint2D::jointSpeed() const {
    PhysicsWorld* w = server();
    return w ? w->JointSpeedDeg(jointId()) : 0.0f;
}

JointDef WheelJoint2D::MakeDef(const Frame& frame) const {
    // The chassis is Box2D's A (the suspension axis is in its frame), the wheel B.
    WheelJointDef def;
    def.bodyA = frame.own;
    def.bodyB = frame.connected;
    def.localAnchorA = frame.ownAnchor;
    def.localAnchorB = frame.connectedAnchor;
    // The suspension angle is a world direction, so the chassis angle is taken off to get the axis
    // in its frame: suspension 90 on a chassis turned 30 gives 60 degrees, about (0.5, 0.87).
    float axis = (suspension_.angle - frame.ownAngle) * mathf::kDeg2Rad;
    def.localAxisA = {std::cos(axis), std::sin(axis)};
    def.enableMotor = useMotor_;
    def.motorSpeedDeg = motor_.motorSpeed;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.frequencyHz = suspension_.frequency;
    def.dampingRatio = suspension_.dampingRatio;
    return def;
}

}  // namespace pomki
