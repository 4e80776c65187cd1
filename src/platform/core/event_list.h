#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/argument.h"
#include "platform/core/tracked.h"

namespace pomki {

class Component;
class GameObject;
struct MethodInfo;

// An event list wired in a scene file: each call names a target object (by
// path), a component type on it (or "GameObject"), an operation and its
// optional argument. Code invokes the list and may add listeners of its own,
// which run after the authored calls. Calls whose target has been destroyed
// are skipped.
class EventList {
  public:
    struct Call {
        std::string target;  // path as authored
        std::string type;
        std::string method;
        Argument argument;
        // Resolved when the scene loads.
        Ref<GameObject> object;
        Ref<Component> component;
        const MethodInfo* info = nullptr;
    };

    void Invoke();
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void AddCall(Call call) { calls_.push_back(std::move(call)); }
    const std::vector<Call>& calls() const { return calls_; }
    Call& call(size_t index) { return calls_[index]; }
    size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<Call> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace pomki
