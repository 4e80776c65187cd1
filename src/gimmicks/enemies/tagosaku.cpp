/*
 * Switches the beam object on when laser_start is called; nothing here switches it off again.
 */
#include "gimmicks/enemies/tagosaku.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(tagosaku);

void tagosaku::Describe(ClassBuilder<tagosaku>& c) {
    c.Field("Laser", &tagosaku::Laser).Method("laser_start", &tagosaku::laser_start);
}

void tagosaku::laser_start() {
    if (GameObject* laser = Laser.get()) laser->SetActive(true);
}

}  // namespace pomki
