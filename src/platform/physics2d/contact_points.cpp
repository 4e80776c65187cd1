#include "platform/physics2d/contact_points.h"

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

BodyMotion MotionNow(const PhysicsWorld& world, BodyId body) {
    if (!world.IsValid(body)) return {};
    return {world.LinearVelocity(body), world.AngularVelocity(body), world.WorldCenter(body)};
}

void FillContactPoint(ContactPoint2D& out, const PhysicsSystem& system, const ContactPoint& point,
                      ShapeId selfShape, BodyId selfBody, const ContactSide& other,
                      const BodyMotion& selfMotion, const BodyMotion& otherMotion) {
    out.point = point.point;
    out.normal = point.normal;
    out.separation = point.separation;
    out.normalImpulse = point.normalImpulse;
    out.tangentImpulse = point.tangentImpulse;
    out.relativeVelocity = otherMotion.At(point.point) - selfMotion.At(point.point);
    Assign(out.collider, system.ColliderOf(other.shape));
    Assign(out.otherCollider, system.ColliderOf(selfShape));
    Assign(out.rigidbody, system.RigidbodyOf(other.body));
    Assign(out.otherRigidbody, system.RigidbodyOf(selfBody));
}

}  // namespace pomki
