#include "gimmicks/mechanics/mill.h"

#include "platform/core/registry.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(Mill);

void Mill::Describe(ClassBuilder<Mill>& c) {
    c.Field("angularDrag", &Mill::angularDrag)
        .Field("millMass", &Mill::millMass)
        .Field("localPos", &Mill::localPos);
}

void Mill::Awake() {
    allRb = GetComponent<Rigidbody2D>();
    if (Rigidbody2D* rb = allRb.get()) {
        rb->SetAngularDrag(angularDrag);
        rb->SetMass(millMass);
    }
    localPos = transform().localPosition().xy();
}

void Mill::FixedUpdate() {
    transform().SetLocalPosition({localPos.x, localPos.y, 0});
    // Held in place, the wheel keeps no speed of travel: what gravity and pushes
    // gave it would otherwise pile up from step to step and come out in its contacts.
    if (Rigidbody2D* rb = allRb.get()) rb->SetVelocity({0, 0});
}

}  // namespace pomki
