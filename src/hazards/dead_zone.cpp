/*
 * Sorts what enters a trigger by layer first and then by tag. A character part ends the stage with
 * `deadText`, an enemy is destroyed and counted, and anything else passes through untouched.
 */
#include "hazards/dead_zone.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "core/layers.h"
#include "core/tags.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider2d.h"
#include "ui/ui_manager.h"

namespace pomki {

POMKI_REGISTER(DeadZone);

void DeadZone::Describe(ClassBuilder<DeadZone>& c) {
    c.Field("deadText", &DeadZone::deadText).Field("layerMask", &DeadZone::layerMask);
}

void DeadZone::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!Helper::LayerInLayerMask(o->layer(), layerMask)) return;
    if (o->CompareTag(TagName::POMKI)) {
        if (GameManager* gm = GameManager::Instance()) gm->GameOver(deadText);
    }
    if (o->CompareTag(TagName::ENEMY)) {
        // The part that fell in, not its whole hierarchy.
        GameObject::Destroy(o);
        if (UIManager* ui = UIManager::Instance()) ui->Enemy_Kill_Count();
        // Destroy takes effect at the end of the frame, so the object's tag can still be read
        // here.
        Log::Info(o->tag());
    }
}

}  // namespace pomki
