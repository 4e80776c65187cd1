#include "gimmicks/mechanics/conveyor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(Conveyor);

namespace {

// The body the touching collider belongs to: a character whose feet are colliders on
// child objects of its one body is pushed as that body.
Rigidbody2D* BodyOf(const Collision2D& collision) {
    return collision.rigidbody.get();
}

}  // namespace

void Conveyor::Describe(ClassBuilder<Conveyor>& c) {
    c.Field("isOn", &Conveyor::isOn)
        .Field("targetDriveSpeed", &Conveyor::targetDriveSpeed)
        .Field("driveDirection", &Conveyor::driveDirection)
        .Field("_forcePower", &Conveyor::_forcePower)
        .Field("_currentSpeed", &Conveyor::_currentSpeed)
        .Field("_rigidbodies", &Conveyor::_rigidbodies);
}

void Conveyor::Start() {
    const float length = driveDirection.magnitude();
    // A zero direction stays zero: the belt then pushes nothing.
    driveDirection = length > 1e-6f ? driveDirection / length : Vector3{};
}

void Conveyor::OnCollisionEnter2D(const Collision2D& collision) {
    _rigidbodies.emplace_back(BodyOf(collision));
}

void Conveyor::OnCollisionExit2D(const Collision2D& collision) {
    Rigidbody2D* body = BodyOf(collision);
    auto it = std::find_if(_rigidbodies.begin(), _rigidbodies.end(),
                           [body](const Ref<Rigidbody2D>& r) { return r.get() == body; });
    if (it != _rigidbodies.end()) _rigidbodies.erase(it);
}

void Conveyor::FixedUpdate() {
    _currentSpeed = isOn ? targetDriveSpeed : 0;
    // Bodies gone since their contact began (destroyed, or never there).
    std::erase_if(_rigidbodies, [](const Ref<Rigidbody2D>& r) { return !r; });
    const Vector2 direction = driveDirection.xy();
    if (direction.sqrMagnitude() == 0) return;
    const float limit = std::fabs(targetDriveSpeed);
    for (size_t i = 0; i < _rigidbodies.size(); ++i) {
        Rigidbody2D* body = _rigidbodies[i].get();
        // A body touching with several colliders is listed once per contact but
        // pushed once per step.
        const bool seen =
            std::any_of(_rigidbodies.begin(), _rigidbodies.begin() + i,
                        [body](const Ref<Rigidbody2D>& r) { return r.get() == body; });
        if (seen) continue;
        if (Vector2::Dot(body->velocity(), direction) < limit)
            body->AddForce(direction * _forcePower, ForceMode2D::Force);
    }
}

}  // namespace pomki
