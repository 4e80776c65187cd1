/*
 * Keeps one hint's scene name and earned flag on an object that survives scene loads. Keep creates
 * or overwrites it, For returns it to the matching scene, and Drop removes it, each looking it up
 * through Find.
 */
#include "ads/pending_hint.h"

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(PendingHint);

namespace {
PendingHint* Find() {
    GameObject* o = World::Get().persistentScene().FindPath(PendingHint::kObjectName);
    return o ? o->GetComponent<PendingHint>() : nullptr;
}
}  // namespace

void PendingHint::Describe(ClassBuilder<PendingHint>& c) {
    c.Field("sceneName", &PendingHint::sceneName).Field("earned", &PendingHint::earned);
}

void PendingHint::Keep(const std::string& sceneName, bool earned) {
    PendingHint* hint = Find();
    if (!hint) {
        GameObject* o = World::Get().CreateObject(kObjectName);
        GameObject::DontDestroyOnLoad(o);
        hint = o->AddComponent<PendingHint>();
    }
    hint->sceneName = sceneName;
    hint->earned = earned;
}

// Null means either that no hint is kept or that it belonged to another scene, in which case
// asking has also dropped it.
PendingHint* PendingHint::For(const std::string& sceneName) {
    PendingHint* hint = Find();
    if (!hint || hint->sceneName == sceneName) return hint;
    Log::Info("DLOG " + hint->sceneName + " のヒントは " + sceneName + " では使わない");
    Drop();
    return nullptr;
}

void PendingHint::Drop() {
    if (PendingHint* hint = Find()) GameObject::DestroyImmediate(hint->gameObject());
}

}  // namespace pomki
