#include "character/grabbable_object.h"

#include "platform/core/registry.h"

#include "character/pomki_ragdoll.h"
#include "core/tags.h"
#include "platform/physics2d/collider2d.h"

namespace pomki {

POMKI_REGISTER(GrabbableObject);

void GrabbableObject::OnTriggerEnter2D(Collider2D& other) {
    GameObject* part = other.gameObject();
    if (!part->CompareTag(TagName::POMKI)) return;
    GameObject* root = part->root();
    // A "Pomki" collider outside a ragdoll has nothing to reach with.
    PomkiRagdoll* ragdoll = root->GetComponent<PomkiRagdoll>();
    if (!ragdoll) return;
    StartRoutine(ragdoll->Grab(gameObject()));
}

}  // namespace pomki
