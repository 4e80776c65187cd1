/*
 * Draws the bomb's remaining time as a shrinking rope with a spark at its tip, reading the
 * countdown and never changing it.
 */
#include "gimmicks/enemies/bomb_fuse.h"

#include <algorithm>

#include "gimmicks/enemies/bomb_explosion.h"
#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(BombFuse);

void BombFuse::Describe(ClassBuilder<BombFuse>& c) {
    c.Field("bomb", &BombFuse::bomb)
        .Field("rope", &BombFuse::rope)
        .Field("spark", &BombFuse::spark)
        .Field("length", &BombFuse::length);
}

void BombFuse::Awake() {
    // The starting time is the full length, so it is read before the countdown begins.
    if (bomb_explosion* b = bomb.get()) fullTime_ = b->timer_count_sec;
}

void BombFuse::LateUpdate() {
    const bomb_explosion* b = bomb.get();
    if (!b || fullTime_ <= 0) return;
    const float left = std::clamp(b->timer_count_sec / fullTime_, 0.0f, 1.0f);
    if (GameObject* r = rope.get()) {
        // The rope scales about its centre, so the centre moves to keep the bottom at 0: with
        // length 0.6 and half the time left it sits at 0.15 and spans 0 to 0.3.
        r->transform().SetLocalPosition({0, length * left / 2, 0});
        r->transform().SetLocalScale({1, left, 1});
    }
    if (GameObject* s = spark.get()) s->transform().SetLocalPosition({0, length * left, 0});
}

}  // namespace pomki
