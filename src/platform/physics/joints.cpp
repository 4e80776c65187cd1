/*
 * Keeps a record for each joint id with its definition, and a Box2D joint that is built only when
 * the joint is enabled and its bodies resolve. Creation, redefinition and enabling lead to
 * BuildJoint, which picks a Build overload by the definition's type and writes measured values
 * back into the record. The setters change the record first and then the Box2D joint, if there is
 * one, so a rebuild starts from the same settings. Body records list the joints attached to them.
 */
#include "platform/physics/joint_build.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_state.h"
#include "platform/physics/refused_numbers.h"

namespace pomki {
namespace {

constexpr float kDegToRad = b2_pi / 180.0f;
constexpr float kRadToDeg = 180.0f / b2_pi;

void Fill(b2JointDef& jd, b2Body& a, b2Body& b, const JointCommonDef& def) {
    jd.bodyA = &a;
    jd.bodyB = &b;
    jd.collideConnected = def.collideConnected;
}

b2Joint* Build(b2World& world, b2Body& a, b2Body& b, RevoluteJointDef& def) {
    // Settles the automatic angle from how the bodies stand now and clears the flag, so a rebuild
    // after they have turned keeps the old zero. With A at 0 and B at b2_pi / 2, the record gets
    // 90 degrees, which turns back into b2_pi / 2 below.
    if (def.autoReferenceAngle) {
        def.referenceAngleDeg = (b.GetAngle() - a.GetAngle()) / kDegToRad;
        def.autoReferenceAngle = false;
    }
    b2RevoluteJointDef jd;
    Fill(jd, a, b, def);
    jd.localAnchorA = ToB2(def.localAnchorA);
    jd.localAnchorB = ToB2(def.localAnchorB);
    jd.referenceAngle = def.referenceAngleDeg * kDegToRad;
    jd.enableLimit = def.enableLimit;
    // The definition may hold its limits in either order: 30 and -10 become a lower limit of -10
    // and an upper of 30, because Box2D requires lower <= upper.
    jd.lowerAngle = std::min(def.lowerAngleDeg, def.upperAngleDeg) * kDegToRad;
    jd.upperAngle = std::max(def.lowerAngleDeg, def.upperAngleDeg) * kDegToRad;
    jd.enableMotor = def.enableMotor;
    jd.motorSpeed = def.motorSpeedDeg * kDegToRad;
    jd.maxMotorTorque = def.maxMotorTorque;
    return world.CreateJoint(&jd);
}

b2Joint* Build(b2World& world, b2Body& a, b2Body& b, SpringJointDef& def) {
    // Measured once and then recorded: a spring that is stretched when it gets rebuilt would
    // otherwise take the stretched length as its rest length.
    if (def.autoLength) {
        def.length = b2Distance(a.GetWorldPoint(ToB2(def.localAnchorA)),
                                b.GetWorldPoint(ToB2(def.localAnchorB)));
        def.autoLength = false;
    }
    b2DistanceJointDef jd;
    Fill(jd, a, b, def);
    jd.localAnchorA = ToB2(def.localAnchorA);
    jd.localAnchorB = ToB2(def.localAnchorB);
    jd.length = def.length;
    // Box2D wants stiffness and damping, which follow from the masses: bodies of mass 2 and 2 act
    // as a reduced mass of 1, and 1 Hz then gives a stiffness of (2 * pi)^2, about 39.5.
    b2LinearStiffness(jd.stiffness, jd.damping, def.frequencyHz, def.dampingRatio, &a, &b);
    return world.CreateJoint(&jd);
}

b2Joint* Build(b2World& world, b2Body& a, b2Body& b, WheelJointDef& def) {
    b2WheelJointDef jd;
    Fill(jd, a, b, def);
    jd.localAnchorA = ToB2(def.localAnchorA);
    jd.localAnchorB = ToB2(def.localAnchorB);
    b2Vec2 axis = ToB2(def.localAxisA);
    // Normalize returns the length it found, and 0 for a vector too short to have a direction; up
    // stands in then. An axis of (0, 3) becomes (0, 1).
    jd.localAxisA = axis.Normalize() > 0.0f ? axis : b2Vec2(0.0f, 1.0f);
    jd.enableMotor = def.enableMotor;
    jd.motorSpeed = def.motorSpeedDeg * kDegToRad;
    jd.maxMotorTorque = def.maxMotorTorque;
    b2LinearStiffness(jd.stiffness, jd.damping, def.frequencyHz, def.dampingRatio, &a, &b);
    return world.CreateJoint(&jd);
}

}  // namespace

b2Joint* BuildJoint(b2World& world, b2Body& a, b2Body& b, JointDef& def) {
    // A joint made on a sleeping body would not act until something woke it.
    a.SetAwake(true);
    b.SetAwake(true);
    // The held type selects the Build overload. Each takes its definition by mutable reference, so
    // what it settles lands in the caller's def.
    return std::visit([&](auto& d) { return Build(world, a, b, d); }, def);
}

void UpdateJointSprings(b2Joint& joint, const JointDef& def) {
    float stiffness = 0.0f;
    float damping = 0.0f;
    // def must be the definition this joint was built from, since its held type decides the casts
    // below. A revolute joint has no spring and is left alone.
    if (const auto* spring = std::get_if<SpringJointDef>(&def)) {
        b2LinearStiffness(stiffness, damping, spring->frequencyHz, spring->dampingRatio,
                          joint.GetBodyA(), joint.GetBodyB());
        auto& j = static_cast<b2DistanceJoint&>(joint);
        j.SetStiffness(stiffness);
        j.SetDamping(damping);
    } else if (const auto* wheel = std::get_if<WheelJointDef>(&def)) {
        b2LinearStiffness(stiffness, damping, wheel->frequencyHz, wheel->dampingRatio,
                          joint.GetBodyA(), joint.GetBodyB());
        auto& j = static_cast<b2WheelJoint&>(joint);
        j.SetStiffness(stiffness);
        j.SetDamping(damping);
    }
}

// --- The world's joint calls ---------------------------------------------

JointId PhysicsWorld::CreateJoint(const JointDef& def) {
    const JointCommonDef& common = Common(def);
    b2Body* a = Resolve(common.bodyA);
    b2Body* b = Resolve(common.bodyB);
    if (!a || !b || a == b) {
        Log::Warning("physics: a joint needs two different bodies that exist");
        return {};
    }
    // The record goes in first because BuildJoint must work on the stored copy: the angle or
    // length it measures could not be written to the caller's const def. A joint created disabled
    // has nothing measured until it is first enabled.
    JointId id = state_->joints.Add(JointRecord{def, nullptr});
    JointRecord& joint = *state_->joints.Get(id);
    if (common.enabled) joint.joint = BuildJoint(*state_->world, *a, *b, joint.def);
    for (BodyId side : {common.bodyA, common.bodyB})
        if (BodyRecord* body = state_->bodies.Get(side)) body->joints.push_back(id);
    return id;
}

// Takes the id off both bodies' lists and frees the record; the Box2D joint has to be dealt with
// beforehand. Remove comes last because common refers into the record it destroys.
void PhysicsWorld::DropJoint(JointId id, JointRecord& joint) {
    const JointCommonDef& common = Common(joint.def);
    for (BodyId side : {common.bodyA, common.bodyB})
        if (BodyRecord* body = state_->bodies.Get(side)) std::erase(body->joints, id);
    state_->joints.Remove(id);
}

void PhysicsWorld::Destroy(JointId id) {
    JointRecord* joint = state_->joints.Get(id);
    if (!joint) return;
    if (joint->joint) state_->world->DestroyJoint(joint->joint);
    joint->joint = nullptr;
    DropJoint(id, *joint);
}

// Brings the Box2D joint in line with the record. When the joint is disabled or a side does not
// resolve, the record stays with a null joint pointer.
void PhysicsWorld::RebuildJoint(JointRecord& joint) {
    if (joint.joint) {
        state_->world->DestroyJoint(joint.joint);
        joint.joint = nullptr;
    }
    const JointCommonDef& common = Common(joint.def);
    if (!common.enabled) return;
    b2Body* a = Resolve(common.bodyA);
    b2Body* b = Resolve(common.bodyB);
    if (a && b && a != b) joint.joint = BuildJoint(*state_->world, *a, *b, joint.def);
}

// The pointer leads into the pool's storage, so it holds only until the joint is destroyed or
// another one is created, which may move the records.
const JointDef* PhysicsWorld::Def(JointId id) const {
    const JointRecord* joint = state_->joints.Get(id);
    return joint ? &joint->def : nullptr;
}

// Checks the new definition before touching anything, so a refusal leaves the old joint as it was.
// The id stays the same.
bool PhysicsWorld::Redefine(JointId id, const JointDef& def) {
    JointRecord* joint = state_->joints.Get(id);
    if (!joint) return false;
    const JointCommonDef& next = Common(def);
    b2Body* a = Resolve(next.bodyA);
    b2Body* b = Resolve(next.bodyB);
    if (!a || !b || a == b) {
        Log::Warning("physics: a joint needs two different bodies that exist");
        return false;
    }
    // old refers into joint->def, so the id must leave the old bodies' lists before the assignment
    // below overwrites their ids.
    const JointCommonDef& old = Common(joint->def);
    for (BodyId side : {old.bodyA, old.bodyB})
        if (BodyRecord* body = state_->bodies.Get(side)) std::erase(body->joints, id);
    joint->def = def;
    for (BodyId side : {next.bodyA, next.bodyB})
        if (BodyRecord* body = state_->bodies.Get(side)) body->joints.push_back(id);
    RebuildJoint(*joint);
    return true;
}

void PhysicsWorld::SetEnabled(JointId id, bool enabled) {
    JointRecord* joint = state_->joints.Get(id);
    // Asking for the current state returns early, sparing a live joint a rebuild that would drop
    // its accumulated impulses.
    if (!joint || Common(joint->def).enabled == enabled) return;
    Common(joint->def).enabled = enabled;
    RebuildJoint(*joint);
}

bool PhysicsWorld::IsEnabled(JointId id) const {
    const JointRecord* joint = state_->joints.Get(id);
    return joint && Common(joint->def).enabled;
}

// Works for hinges and wheels, and does nothing for a spring. A disabled joint takes the setting
// from its definition when it is next built.
void PhysicsWorld::EnableMotor(JointId id, bool enabled) {
    JointRecord* joint = state_->joints.Get(id);
    if (!joint) return;
    if (auto* d = std::get_if<RevoluteJointDef>(&joint->def)) {
        d->enableMotor = enabled;
        if (joint->joint) static_cast<b2RevoluteJoint*>(joint->joint)->EnableMotor(enabled);
    } else if (auto* w = std::get_if<WheelJointDef>(&joint->def)) {
        w->enableMotor = enabled;
        if (joint->joint) static_cast<b2WheelJoint*>(joint->joint)->EnableMotor(enabled);
    }
}

void PhysicsWorld::SetMotorSpeedDeg(JointId id, float degreesPerSecond) {
    JointRecord* joint = state_->joints.Get(id);
    if (!joint || !AcceptFinite(IsFinite(degreesPerSecond), "motor speed")) return;
    if (auto* d = std::get_if<RevoluteJointDef>(&joint->def)) {
        d->motorSpeedDeg = degreesPerSecond;
        if (joint->joint)
            static_cast<b2RevoluteJoint*>(joint->joint)
                ->SetMotorSpeed(degreesPerSecond * kDegToRad);
    } else if (auto* w = std::get_if<WheelJointDef>(&joint->def)) {
        w->motorSpeedDeg = degreesPerSecond;
        if (joint->joint)
            static_cast<b2WheelJoint*>(joint->joint)->SetMotorSpeed(degreesPerSecond * kDegToRad);
    }
}

void PhysicsWorld::SetMaxMotorTorque(JointId id, float torque) {
    JointRecord* joint = state_->joints.Get(id);
    if (!joint || !AcceptFinite(IsFinite(torque), "motor torque")) return;
    if (auto* d = std::get_if<RevoluteJointDef>(&joint->def)) {
        d->maxMotorTorque = torque;
        if (joint->joint) static_cast<b2RevoluteJoint*>(joint->joint)->SetMaxMotorTorque(torque);
    } else if (auto* w = std::get_if<WheelJointDef>(&joint->def)) {
        w->maxMotorTorque = torque;
        if (joint->joint) static_cast<b2WheelJoint*>(joint->joint)->SetMaxMotorTorque(torque);
    }
}

// Reads 0 for a spring, a stale id or a disabled joint. A hinge counts from its reference angle: B
// turned 120 degrees ahead of A with a reference of 90 reads 30. A wheel has no reference.
float PhysicsWorld::JointAngleDeg(JointId id) const {
    const JointRecord* joint = state_->joints.Get(id);
    if (!joint || !joint->joint) return 0.0f;
    if (std::holds_alternative<RevoluteJointDef>(joint->def))
        return static_cast<b2RevoluteJoint*>(joint->joint)->GetJointAngle() * kRadToDeg;
    if (std::holds_alternative<WheelJointDef>(joint->def))
        return static_cast<b2WheelJoint*>(joint->joint)->GetJointAngle() * kRadToDeg;
    return 0.0f;
}

float PhysicsWorld::JointSpeedDeg(JointId id) const {
    const JointRecord* joint = state_->joints.Get(id);
    if (!joint || !joint->joint) return 0.0f;
    if (std::holds_alternative<RevoluteJointDef>(joint->def))
        return static_cast<b2RevoluteJoint*>(joint->joint)->GetJointSpeed() * kRadToDeg;
    if (std::holds_alternative<WheelJointDef>(joint->def))
        return static_cast<b2WheelJoint*>(joint->joint)->GetJointAngularSpeed() * kRadToDeg;
    return 0.0f;
}

void PhysicsWorld::EnableLimit(JointId id, bool enabled) {
    JointRecord* joint = state_->joints.Get(id);
    auto* d = joint ? std::get_if<RevoluteJointDef>(&joint->def) : nullptr;
    if (!d) return;
    d->enableLimit = enabled;
    if (joint->joint) static_cast<b2RevoluteJoint*>(joint->joint)->EnableLimit(enabled);
}

void PhysicsWorld::SetLimitsDeg(JointId id, float lowerDeg, float upperDeg) {
    JointRecord* joint = state_->joints.Get(id);
    auto* d = joint ? std::get_if<RevoluteJointDef>(&joint->def) : nullptr;
    if (!d || !AcceptFinite(IsFinite(lowerDeg) && IsFinite(upperDeg), "joint limit")) return;
    d->lowerAngleDeg = std::min(lowerDeg, upperDeg);
    d->upperAngleDeg = std::max(lowerDeg, upperDeg);
    if (joint->joint)
        static_cast<b2RevoluteJoint*>(joint->joint)
            ->SetLimits(d->lowerAngleDeg * kDegToRad, d->upperAngleDeg * kDegToRad);
}

void PhysicsWorld::SetSpringLength(JointId id, float length) {
    JointRecord* joint = state_->joints.Get(id);
    auto* d = joint ? std::get_if<SpringJointDef>(&joint->def) : nullptr;
    if (!d || !AcceptFinite(IsFinite(length), "spring length")) return;
    // Without this, a spring not yet built would replace the given length with a measured one on
    // its first build.
    d->autoLength = false;
    d->length = length;
    if (joint->joint) static_cast<b2DistanceJoint*>(joint->joint)->SetLength(length);
}

void PhysicsWorld::SetSpringFrequency(JointId id, float frequencyHz, float dampingRatio) {
    JointRecord* joint = state_->joints.Get(id);
    auto* d = joint ? std::get_if<SpringJointDef>(&joint->def) : nullptr;
    if (!d || !AcceptFinite(IsFinite(frequencyHz) && IsFinite(dampingRatio), "spring setting"))
        return;
    d->frequencyHz = frequencyHz;
    d->dampingRatio = dampingRatio;
    if (joint->joint) UpdateJointSprings(*joint->joint, joint->def);
}

}  // namespace pomki
