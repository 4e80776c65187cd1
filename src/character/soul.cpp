/*
 * Advances the object by speed times the frame's delta, so at speed 2 half a second covers one
 * unit.
 */
#include "character/soul.h"

#include "platform/core/registry.h"

#include "platform/core/time.h"

namespace pomki {

POMKI_REGISTER(Soul);

void Soul::Describe(ClassBuilder<Soul>& c) {
    c.Field("speed", &Soul::speed);
}

void Soul::Update() {
    const Vector2 up = transform().up();
    transform().Translate(Vector3{up * (speed * Time::deltaTime())});
}

}  // namespace pomki
