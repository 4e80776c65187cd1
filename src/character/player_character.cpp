/*
 * Keeps the character's hit points, turning damage into a log line and, at zero or below, into the
 * death event; running only sets an animator flag. Awake has to run first, since it finds the
 * animator and fills HP.
 */
#include "character/player_character.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(PlayerCharacter);

void PlayerCharacter::Describe(ClassBuilder<PlayerCharacter>& c) {
    c.Field("MaxHP", &PlayerCharacter::MaxHP)
        .Field("HP", &PlayerCharacter::HP)
        .Field("deadEvent", &PlayerCharacter::deadEvent)
        .Method("Run", &PlayerCharacter::Run)
        .Method("TakeDamage", &PlayerCharacter::TakeDamage)
        .Method("Dead", &PlayerCharacter::Dead);
}

PlayerCharacter* PlayerCharacter::Instance() {
    struct Slot {  // in the run's state: each world finds its own
        Ref<PlayerCharacter> instance;
    };
    // A reference into the world's run state, so the assignment below is kept for later calls.
    Ref<PlayerCharacter>& instance = World::Get().runState().Get<Slot>().instance;
    if (!instance) instance = World::Get().FindObjectOfType<PlayerCharacter>();
    if (!instance) Log::Error("PlayerCharacter Instance Error\u3000ポムキが存在していない");
    return instance.get();
}

void PlayerCharacter::Awake() {
    _animator = GetComponentInChildren<Animator>();
    // Overwrites any authored HP, so MaxHP alone sets the starting value.
    HP = MaxHP;
}

void PlayerCharacter::Run(bool value) {
    if (Animator* animator = _animator.get()) animator->SetBool(_animParam_Run, value);
}

void PlayerCharacter::TakeDamage(int dmg) {
    HP -= dmg;
    Log::Info("ポムキHP\u3000" + std::to_string(HP));
    // HP is not clamped: from 3, a hit of 5 leaves -2, which this test still catches.
    if (HP <= 0) Dead();
}

void PlayerCharacter::Dead() {
    Log::Info("ポムキが冬眠に入った……!!!!!");
    deadEvent.Invoke();
}

}  // namespace pomki
