#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/object.h"

namespace pomki::live_objects {

// The engine reports no contact end or trigger exit for an object that was
// destroyed: lists of what touches something keep their entries, which then
// read absent. Liquid objects count only what is still there.
template <class T>
int Count(const std::vector<Ref<T>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<T>& r) {
        return r && !r->gameObject()->destroyPending();
    }));
}

inline int Count(const std::vector<Ref<GameObject>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<GameObject>& r) {
        return r && !r->destroyPending();
    }));
}

}  // namespace pomki::live_objects
