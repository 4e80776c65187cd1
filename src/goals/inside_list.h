#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/tracked.h"

namespace pomki {

// The objects standing in a goal zone, each at most once. An object destroyed
// inside never reports leaving, so the gone ones are dropped whenever the list
// changes: they are no longer inside.
namespace inside_list {

inline void DropGone(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
}

inline bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(),
                       [o](const Ref<GameObject>& r) { return r.get() == o; });
}

// Adds the object; false when it was listed already.
inline bool Add(std::vector<Ref<GameObject>>& list, GameObject* o) {
    DropGone(list);
    if (Contains(list, o)) return false;
    list.push_back(o);
    return true;
}

// Removes the object; false when it was not listed.
inline bool Remove(std::vector<Ref<GameObject>>& list, const GameObject* o) {
    DropGone(list);
    auto it = std::find_if(list.begin(), list.end(),
                           [o](const Ref<GameObject>& r) { return r.get() == o; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace inside_list
}  // namespace pomki
