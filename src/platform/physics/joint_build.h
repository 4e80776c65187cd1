#pragma once

#include <box2d/box2d.h>

#include "platform/physics/joints.h"

namespace pomki {

// Makes the Box2D joint between two resolved bodies (the world's ground for a
// null side). Settles what the definition leaves automatic (reference angle,
// spring length) into it, so a rebuild gives the same joint.
b2Joint* BuildJoint(b2World& world, b2Body& a, b2Body& b, JointDef& def);

// Spring stiffness and damping follow the bodies' masses: call again after
// a mass changes.
void UpdateJointSprings(b2Joint& joint, const JointDef& def);

}  // namespace pomki
