#include "gimmicks/enemies/bomb_explosion.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pomki {

POMKI_REGISTER(bomb_explosion);

namespace {

// Frame times summed in floats drift by a few millionths of a second: a fuse
// this close to zero is out, so a fuse of N frames goes off on frame N and not
// one frame late.
constexpr float kFuseOut = 1e-4f;

}  // namespace

void bomb_explosion::Describe(ClassBuilder<bomb_explosion>& c) {
    c.Field("explosion", &bomb_explosion::explosion)
        .Field("timer_count_sec", &bomb_explosion::timer_count_sec)
        .Method("GameStart", &bomb_explosion::GameStart);
}

void bomb_explosion::Awake() {
    // The fuse burns only once play has started.
    SetEnabled(false);
}

void bomb_explosion::GameStart() {
    SetEnabled(true);
}

void bomb_explosion::Update() {
    timer_count_sec -= Time::deltaTime();
    if (timer_count_sec > kFuseOut) return;
    // The explosion is an object of its own: its lifetime does not end with the bomb's.
    if (explosion) GameObject::Instantiate(*explosion, transform().position(), 0);
    GameObject::Destroy(gameObject());
}

}  // namespace pomki
