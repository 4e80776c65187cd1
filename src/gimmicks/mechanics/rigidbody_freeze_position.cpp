#include "gimmicks/mechanics/rigidbody_freeze_position.h"

#include "platform/core/registry.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(RigidbodyFreezePosition);

void RigidbodyFreezePosition::Describe(ClassBuilder<RigidbodyFreezePosition>& c) {
    c.Field("_defaultPosition", &RigidbodyFreezePosition::_defaultPosition);
}

void RigidbodyFreezePosition::Awake() {
    _defaultPosition = transform().localPosition();
}

void RigidbodyFreezePosition::Update() {
    Pin();
}

void RigidbodyFreezePosition::FixedUpdate() {
    Pin();
}

void RigidbodyFreezePosition::Pin() {
    transform().SetLocalPosition(_defaultPosition);
    // A pinned body keeps no speed of travel, or gravity and pushes would pile it up
    // between the steps that put it back.
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->SetVelocity({0, 0});
}

}  // namespace pomki
