/*
 * Boosts a body's velocity when its first collider enters the zone. Enter and exit events share
 * the list `inside_`, which counts the colliders each body has in the zone, and the entry goes
 * when that count reaches zero.
 */
#include "gimmicks/mechanics/speed_up_area.h"

#include <algorithm>

#include "core/layers.h"
#include "platform/core/registry.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(SpeedUpArea);

void SpeedUpArea::Describe(ClassBuilder<SpeedUpArea>& c) {
    c.Field("layerMask", &SpeedUpArea::layerMask)
        .Field("multiplySpeed", &SpeedUpArea::multiplySpeed);
}

void SpeedUpArea::OnTriggerEnter2D(Collider2D& other) {
    // Tests the collider's own object, not the body's; the exit handler repeats the test so that
    // the counts pair up.
    if (!Helper::LayerInLayerMask(other.gameObject()->layer(), layerMask)) return;
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    // Bodies destroyed inside never report their exit.
    std::erase_if(inside_, [](const Inside& i) { return !i.body; });
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [body](const Inside& i) { return i.body.get() == body; });
    if (it != inside_.end()) {
        // With two colliders the count goes 1, 2, then 1, 0 on the way out; only the first entry
        // boosts.
        ++it->colliders;
        return;
    }
    inside_.push_back({body, 1});
    body->SetVelocity(body->velocity() * multiplySpeed);
}

void SpeedUpArea::OnTriggerExit2D(Collider2D& other) {
    if (!Helper::LayerInLayerMask(other.gameObject()->layer(), layerMask)) return;
    Rigidbody2D* body = other.attachedRigidbody();
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [body](const Inside& i) { return i.body.get() == body; });
    if (it == inside_.end()) return;
    if (--it->colliders <= 0) inside_.erase(it);
}

}  // namespace pomki
