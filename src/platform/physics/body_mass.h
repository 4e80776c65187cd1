#pragma once

#include <box2d/box2d.h>

namespace pomki {

// Box2D derives a body's mass from its fixtures' densities. An explicit mass
// (> 0) replaces the total but keeps how it is spread: the centre of mass
// stays and the rotational inertia scales with the mass. Shapes that all have
// zero density count as evenly dense; a body without solid shapes becomes a
// point mass at its origin that does not turn. A mass of 0 or less means
// "from the densities". Only dynamic bodies have mass; others are left alone.
void ApplyBodyMass(b2Body& body, float explicitMass);

}  // namespace pomki
