/*
 * Runs a fixed series of jumps as a routine begun by Game_Start. Each call to Game_Start begins a
 * new series of its own.
 */
#include "gimmicks/enemies/move_batta.h"

#include "platform/core/registry.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(Move_Batta);

namespace {

constexpr float kFirstJumpDelay = 0.1f;
constexpr float kJumpInterval = 5;
constexpr int kJumps = 4;
// A jump is mostly up: ten parts up to one part forward.
constexpr float kForward = 1;
constexpr float kUp = 10;

}  // namespace

void Move_Batta::Describe(ClassBuilder<Move_Batta>& c) {
    c.Field("Batta_rig", &Move_Batta::Batta_rig)
        .Field("force", &Move_Batta::force)
        .Method("Game_Start", &Move_Batta::Game_Start);
}

void Move_Batta::Game_Start() {
    StartRoutine(Jumps());
}

Routine Move_Batta::Jumps() {
    co_await WaitForSeconds(kFirstJumpDelay);
    Jump();
    // Counts from 1 because the first jump is already made; the jumps fall at about 0.1, 5.1, 10.1
    // and 15.1 s.
    for (int i = 1; i < kJumps; ++i) {
        co_await WaitForSeconds(kJumpInterval);
        Jump();
    }
}

void Move_Batta::Jump() {
    // Replaces the velocity instead of adding to it, so earlier motion does not change a jump.
    if (Rigidbody2D* body = Batta_rig.get()) body->SetVelocity({kForward * force, kUp * force});
}

}  // namespace pomki
