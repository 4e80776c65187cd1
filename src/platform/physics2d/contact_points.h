#pragma once

#include "platform/core/tracked.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/collision2d.h"

namespace pomki {

class PhysicsSystem;

// How a body moves, enough to tell the velocity of any of its points.
struct BodyMotion {
    Vector2 velocity{0, 0};
    float angularVelocity = 0;  // radians per second
    Vector2 center{0, 0};       // centre of mass, world

    Vector2 At(Vector2 point) const {
        const Vector2 r = point - center;
        return velocity + Vector2(-angularVelocity * r.y, angularVelocity * r.x);
    }
};

// Sets a reference kept in a reused record, skipping the count when it names
// the same thing already.
template <class T>
inline void Assign(Ref<T>& ref, T* target) {
    if (target ? !ref.Names(*target) : ref.get() != nullptr) ref = target;
}

// Copies a point into a reused one, its references only where they differ.
inline void CopyContactPoint(ContactPoint2D& out, const ContactPoint2D& in) {
    out.point = in.point;
    out.normal = in.normal;
    out.separation = in.separation;
    out.normalImpulse = in.normalImpulse;
    out.tangentImpulse = in.tangentImpulse;
    out.relativeVelocity = in.relativeVelocity;
    if (!out.collider.SameAs(in.collider)) out.collider = in.collider;
    if (!out.otherCollider.SameAs(in.otherCollider)) out.otherCollider = in.otherCollider;
    if (!out.rigidbody.SameAs(in.rigidbody)) out.rigidbody = in.rigidbody;
    if (!out.otherRigidbody.SameAs(in.otherRigidbody)) out.otherRigidbody = in.otherRigidbody;
}

// Zero for an absent body.
BodyMotion MotionNow(const PhysicsWorld& world, BodyId body);

// The components on both sides of a contact, seen from one of them: the same
// for every point two shapes share, so looked up once for all of them.
struct ContactParties {
    Collider2D* collider = nullptr;         // the other
    Collider2D* otherCollider = nullptr;    // this one
    Rigidbody2D* rigidbody = nullptr;       // the other's body
    Rigidbody2D* otherRigidbody = nullptr;  // this one's body

    static ContactParties Of(const PhysicsSystem& system, ShapeId selfShape, BodyId selfBody,
                             const ContactSide& other);
};

// A server contact point, seen from this side of `parties`, as the component
// record game code reads.
void FillContactPoint(ContactPoint2D& out, const ContactPoint& point, const ContactParties& parties,
                      const BodyMotion& selfMotion, const BodyMotion& otherMotion);

}  // namespace pomki
