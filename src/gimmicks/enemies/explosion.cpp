/*
 * Schedules the removal of its whole object once, in Start, so no per-frame countdown is needed.
 */
#include "gimmicks/enemies/explosion.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(explosion);

void explosion::Describe(ClassBuilder<explosion>& c) {
    c.Field("explosion_time", &explosion::explosion_time);
}

void explosion::Start() {
    GameObject::Destroy(gameObject(), explosion_time);
}

}  // namespace pomki
