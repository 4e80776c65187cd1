#pragma once

#include <variant>

#include "platform/core/math.h"
#include "platform/physics/physics_ids.h"

namespace pomki {

// Joint definitions, defaults as Box2D's unless noted. Angles here are in
// degrees and angular speeds in degrees per second, the units the game's
// joints are authored in; everything else in the physics world is radians.
//
// A null body is the world: the joint then holds on to a fixed point, and
// that side's local anchor is a world position.
struct JointCommonDef {
    BodyId bodyA;
    BodyId bodyB;
    Vector2 localAnchorA{0.0f, 0.0f};
    Vector2 localAnchorB{0.0f, 0.0f};
    bool collideConnected = false;
    // A disabled joint keeps its definition and id but does not act.
    bool enabled = true;
    UserHandle user = 0;
};

// A hinge. Its angle is B's turn relative to A, counted from how they stood
// when the joint was made (or from referenceAngleDeg when not automatic).
struct RevoluteJointDef : JointCommonDef {
    bool autoReferenceAngle = true;
    float referenceAngleDeg = 0.0f;
    bool enableLimit = false;
    float lowerAngleDeg = 0.0f;
    float upperAngleDeg = 0.0f;
    bool enableMotor = false;
    float motorSpeedDeg = 0.0f;  // degrees per second
    float maxMotorTorque = 0.0f;
};

// A spring between the anchors (Box2D's distance joint), set by how fast it
// swings and how soon that dies out rather than by raw stiffness: those
// follow from the bodies' masses. A frequency of 0 makes a rigid rod.
struct SpringJointDef : JointCommonDef {
    // Take the anchors' distance at creation as the length (then recorded in
    // the joint's definition, so re-enabling keeps it).
    bool autoLength = true;
    float length = 1.0f;
    float frequencyHz = 1.0f;
    float dampingRatio = 0.0f;
};

// A wheel on a suspension: B turns freely about its anchor and slides along
// A's axis against a spring; the motor drives B's turn relative to A.
struct WheelJointDef : JointCommonDef {
    Vector2 localAxisA{0.0f, 1.0f};  // up, where Box2D's default is sideways
    bool enableMotor = false;
    float motorSpeedDeg = 0.0f;  // degrees per second
    float maxMotorTorque = 0.0f;
    float frequencyHz = 2.0f;  // suspension; Box2D has no spring by default
    float dampingRatio = 0.7f;
};

using JointDef = std::variant<RevoluteJointDef, SpringJointDef, WheelJointDef>;

inline const JointCommonDef& Common(const JointDef& def) {
    return std::visit([](const auto& d) -> const JointCommonDef& { return d; }, def);
}
inline JointCommonDef& Common(JointDef& def) {
    return std::visit([](auto& d) -> JointCommonDef& { return d; }, def);
}

}  // namespace pomki
