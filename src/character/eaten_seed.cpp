/*
 * Attaches a touched seed to its eater and retires its body, using the body's simulated flag as
 * the mark that the seed was already taken.
 */
#include "character/eaten_seed.h"

#include "platform/core/component.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

namespace {
constexpr float kSeedLifetime = 2.5f;
}

bool TakeEatenSeed(GameObject& seed, GameObject& eater) {
    Rigidbody2D* rb = seed.GetComponent<Rigidbody2D>();
    if (rb && !rb->simulated()) return false;
    seed.SetParent(&eater);
    if (rb) {
        rb->SetVelocity({0, 0});
        rb->SetSimulated(false);
    }
    GameObject::Destroy(&seed, kSeedLifetime);
    return true;
}

}  // namespace pomki
