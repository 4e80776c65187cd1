/*
 * Keeps a spring joint's length, frequency and damping, and turns them into the definition a
 * physics joint is built from. Setters store the value first, then patch the joint in the world or
 * go through the base class's Redefine or Reconnect. Without a world, the stored values still
 * reach the next MakeDef.
 */
#include "platform/physics2d/spring_joint2d.h"

#include "platform/core/registry.h"

#include <algorithm>

namespace pomki {

POMKI_REGISTER(SpringJoint2D);

void SpringJoint2D::Describe(ClassBuilder<SpringJoint2D>& c) {
    c.Property("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance,
               &SpringJoint2D::SetAutoConfigureDistance);
    // An authored distance leaves autoConfigureDistance as authored; only code
    // setting a distance (SetDistance) turns it off.
    FiniteProperty<&SpringJoint2D::distance, &SpringJoint2D::SetDistanceField>(c, "distance");
    FiniteProperty<&SpringJoint2D::frequency, &SpringJoint2D::SetFrequency>(c, "frequency");
    FiniteProperty<&SpringJoint2D::dampingRatio, &SpringJoint2D::SetDampingRatio>(c,
                                                                                  "dampingRatio");
}

// Switching it on reconnects, because MakeDef asks for a measured length only then; switching it
// off keeps the current distance.
void SpringJoint2D::SetAutoConfigureDistance(bool automatic) {
    autoDistance_ = automatic;
    if (automatic) Reconnect();
}

void SpringJoint2D::SetDistanceField(float distance) {
    distance_ = std::max(distance, 0.0f);
    Redefine();
}

void SpringJoint2D::SetDistance(float distance) {
    autoDistance_ = false;
    distance_ = std::max(distance, 0.0f);
    if (PhysicsWorld* w = server()) w->SetSpringLength(jointId(), distance_);
}

// The world takes frequency and damping in one call, so the stored damping goes along.
void SpringJoint2D::SetFrequency(float frequency) {
    frequency_ = std::max(frequency, 0.0f);
    if (PhysicsWorld* w = server()) w->SetSpringFrequency(jointId(), frequency_, dampingRatio_);
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(ratio, 0.0f);
    if (PhysicsWorld* w = server()) w->SetSpringFrequency(jointId(), frequency_, dampingRatio_);
}

JointDef SpringJoint2D::MakeDef(const Frame& frame) const {
    SpringJointDef def;
    def.bodyA = frame.own;
    def.bodyB = frame.connected;
    def.localAnchorA = frame.ownAnchor;
    def.localAnchorB = frame.connectedAnchor;
    // With automatic on and 3 stored, a redefinition without a reconnect keeps length 3.
    def.autoLength = autoDistance_ && frame.reconnect;
    def.length = distance_;
    def.frequencyHz = frequency_;
    def.dampingRatio = dampingRatio_;
    return def;
}

// Copies the definition's length back, so distance() can report a measured one.
void SpringJoint2D::Settled(const JointDef& def) {
    if (const auto* spring = std::get_if<SpringJointDef>(&def)) distance_ = spring->length;
}

}  // namespace pomki
