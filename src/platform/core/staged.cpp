/*
 * Creates objects owned by one flat list, whatever their depth.
 */
#include "platform/core/staged.h"

namespace pomki {

GameObject* StagedObjects::Create(std::string name, GameObject* parent) {
    owned.push_back(std::make_unique<GameObject>(std::move(name)));
    // Stays valid as `owned` grows: only the unique_ptrs move.
    GameObject* o = owned.back().get();
    if (parent) {
        o->SetParent(parent, false);
    } else {
        roots.push_back(o);
    }
    return o;
}

}  // namespace pomki
