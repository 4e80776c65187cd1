#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/tracked.h"

namespace pomki {

class GameObject;

// A one-shot callback after a delay of scaled time, tied to an object: it is
// cancelled when that object is destroyed first. Fires in the frame phase of
// the routines waiting for seconds, never in the frame it was set.
class Timer {
  public:
    using Id = uint64_t;
    static Id After(GameObject* owner, float seconds, std::function<void()> callback);
    static void Cancel(Id id);
};

}  // namespace pomki
