/*
 * Ends the stage through the GameManager when a solid collision, not a trigger overlap, begins
 * with an object tagged as the character.
 */
#include "hazards/goblin_sword.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "core/tags.h"
#include "platform/physics2d/collision2d.h"

namespace pomki {

POMKI_REGISTER(Goblin_Sword);

void Goblin_Sword::Describe(ClassBuilder<Goblin_Sword>& c) {
    c.Field("deadText", &Goblin_Sword::deadText);
}

void Goblin_Sword::OnCollisionEnter2D(const Collision2D& collision) {
    // The collision may carry no object, so the reference is tested before its tag is read.
    const GameObject* other = collision.gameObject.get();
    if (!other || !other->CompareTag(TagName::POMKI)) return;
    if (GameManager* gm = GameManager::Instance()) gm->GameOver(deadText);
}

}  // namespace pomki
