#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace pomki {

// Objects built from a file but not yet live: no scene, no hooks run. The
// loader builds everything here first, so a file that fails half way leaves
// the running scene untouched.
struct StagedObjects {
    std::vector<std::unique_ptr<GameObject>> owned;  // every object, any depth
    std::vector<GameObject*> roots;

    GameObject* Create(std::string name, GameObject* parent);
};

}  // namespace pomki
