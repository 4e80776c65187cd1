/*
 * Pushes bodies in a trigger zone away from its centre, or towards it when the magnitude is
 * negative. Both trigger callbacks lead to Push, which filters by layer and notes each body it has
 * pushed; FixedUpdate empties that list, so it must run once per step before the callbacks.
 */
#include "platform/physics2d/point_effector2d.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(PointEffector2D);

namespace {

// Closer than this to the centre a body has no direction away from it.
constexpr float kCentre = 1e-4f;

}  // namespace

void PointEffector2D::Describe(ClassBuilder<PointEffector2D>& c) {
    c.Field("forceMagnitude", &PointEffector2D::forceMagnitude)
        .Field("colliderMask", &PointEffector2D::colliderMask);
}

void PointEffector2D::FixedUpdate() {
    pushed_.clear();
}

void PointEffector2D::OnTriggerEnter2D(Collider2D& other) {
    Push(other);
}

void PointEffector2D::OnTriggerStay2D(Collider2D& other) {
    Push(other);
}

void PointEffector2D::Push(Collider2D& other) {
    const int layer = other.gameObject()->layer();
    // Each layer has one bit: layer 3 tests 8. The default of -1 has all bits set.
    if ((colliderMask & (int32_t{1} << layer)) == 0) return;
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    if (std::any_of(pushed_.begin(), pushed_.end(),
                    [body](const Ref<Rigidbody2D>& b) { return b.get() == body; }))
        return;
    pushed_.push_back(body);
    const Vector3 centre = transform().position();
    Vector2 away = body->worldCenterOfMass() - Vector2{centre.x, centre.y};
    const float distance = away.magnitude();
    // An offset of (3, 4) has length 5 and becomes (0.6, 0.8); with magnitude 10 the force is (6,
    // 8).
    away = distance < kCentre ? Vector2{0, 1} : away / distance;
    body->AddForce(away * forceMagnitude);
}

}  // namespace pomki
