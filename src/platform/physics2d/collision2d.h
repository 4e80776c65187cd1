#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/tracked.h"

namespace pomki {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point where two colliders touch, seen from one of them ("this" side).
// The normal points from the other collider towards this one: a box resting
// on the ground sees (0, 1), the ground sees (0, -1).
struct ContactPoint2D {
    Vector2 point;         // world position
    Vector2 normal;        // unit, from the other collider towards this one
    float separation = 0;  // metres, negative while they overlap
    // What the solver pushed along the normal in the last step, in N·s: a
    // box of mass m resting on the ground gets about m × 9.8 × 1/60.
    float normalImpulse = 0;
    float tangentImpulse = 0;
    // The other's velocity at the point minus this one's: as the step began in
    // a callback's record, as they move now from GetContacts.
    Vector2 relativeVelocity;
    Ref<Collider2D> collider;         // the other collider
    Ref<Collider2D> otherCollider;    // this collider
    Ref<Rigidbody2D> rigidbody;       // the other collider's body; none for a static collider
    Ref<Rigidbody2D> otherRigidbody;  // this collider's body
};

// What a collision callback receives, as seen from the receiving side. The
// other side's references read as absent when it has been destroyed (an end
// reported after its collider went).
struct Collision2D {
    Ref<Collider2D> collider;         // the other collider
    Ref<Collider2D> otherCollider;    // the receiving side's collider
    Ref<Rigidbody2D> rigidbody;       // the other collider's body; none for a static collider
    Ref<Rigidbody2D> otherRigidbody;  // the receiving side's body
    Ref<GameObject> gameObject;       // the other collider's object (its name, tag, layer)
    // The other's velocity minus the receiving side's, at the first contact
    // point, as they were when the step began (the speed of the impact).
    Vector2 relativeVelocity;
    // Empty for an end.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts[index]; }
    // Copies the contacts into `out`; returns how many it wrote.
    int GetContacts(std::span<ContactPoint2D> out) const;
};

}  // namespace pomki
