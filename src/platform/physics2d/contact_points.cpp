/*
 * Turns the server's contact points into the records game code reads. ContactParties::Of looks up
 * the components for a pair of shapes, MotionNow samples each body's motion, and FillContactPoint
 * combines both with a server point, writing into a record that may be reused.
 */
#include "platform/physics2d/contact_points.h"

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

BodyMotion MotionNow(const PhysicsWorld& world, BodyId body) {
    BodyMotion m;
    // A failed lookup returns a fresh zero value, whatever the call may have written into m.
    if (!world.Motion(body, m.velocity, m.angularVelocity, m.center)) return {};
    return m;
}

ContactParties ContactParties::Of(const PhysicsSystem& system, ShapeId selfShape, BodyId selfBody,
                                  const ContactSide& other) {
    return {system.ColliderOf(other.shape), system.ColliderOf(selfShape),
            system.RigidbodyOf(other.body), system.RigidbodyOf(selfBody)};
}

void FillContactPoint(ContactPoint2D& out, const ContactPoint& point, const ContactParties& parties,
                      const BodyMotion& selfMotion, const BodyMotion& otherMotion) {
    out.point = point.point;
    out.normal = point.normal;
    out.separation = point.separation;
    out.normalImpulse = point.normalImpulse;
    out.tangentImpulse = point.tangentImpulse;
    // Both velocities are taken at the contact point, spin included. Without spin, other (3, 0)
    // and self (1, 0) give (2, 0).
    out.relativeVelocity = otherMotion.At(point.point) - selfMotion.At(point.point);
    Assign(out.collider, parties.collider);
    Assign(out.otherCollider, parties.otherCollider);
    Assign(out.rigidbody, parties.rigidbody);
    Assign(out.otherRigidbody, parties.otherRigidbody);
}

}  // namespace pomki
