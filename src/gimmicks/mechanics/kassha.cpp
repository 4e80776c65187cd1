/*
 * Turns its own body by torque and carries an optional follower along, skipping whichever of the
 * two is absent.
 */
#include "gimmicks/mechanics/kassha.h"

#include "platform/core/registry.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(Kassha);

void Kassha::Describe(ClassBuilder<Kassha>& c) {
    c.Field("speed", &Kassha::speed).Field("copyPosition", &Kassha::copyPosition);
}

void Kassha::Awake() {
    rb = GetComponent<Rigidbody2D>();
}

void Kassha::FixedUpdate() {
    if (Rigidbody2D* body = rb.get()) body->AddTorque(speed, ForceMode2D::Force);
    // Only the position is written; the follower's rotation is left alone.
    if (GameObject* follower = copyPosition.get())
        follower->transform().SetPosition(transform().position());
}

}  // namespace pomki
