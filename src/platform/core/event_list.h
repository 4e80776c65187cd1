#pragma once

#include <functional>
#include <string>
#include <type_traits>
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
//
// A list that carries a value (ValueEventList below) is invoked with it: its
// authored calls to an operation of the value's kind that give no argument
// take the value instead.
class EventList {
  public:
    struct Call {
        std::string target;  // path as authored
        std::string type;
        std::string method;
        Argument argument;
        bool passValue = false;  // takes the value the list is invoked with
        // Resolved when the scene loads.
        Ref<GameObject> object;
        Ref<Component> component;
        const MethodInfo* info = nullptr;
    };

    void Invoke() { Invoke(Argument{}); }
    void Invoke(const Argument& value);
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

// The kind of argument a value of type T is passed as.
template <class T>
constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
    if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
    if constexpr (std::is_same_v<T, std::string>) return ArgKind::String;
    return ArgKind::None;
}

// An event list that carries a value of type T (a toggle's new state, a
// slider's new value) to its authored calls that want it and to listeners.
template <class T>
class ValueEventList {
    static_assert(ArgKindOf<T>() != ArgKind::None);

  public:
    void Invoke(const T& value) {
        calls_.Invoke(Argument(value));
        size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            auto listener = listeners_[i];
            listener(value);
        }
    }
    void AddListener(std::function<void(const T&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // The authored calls (and listeners that ignore the value).
    EventList& calls() { return calls_; }
    const EventList& calls() const { return calls_; }

  private:
    EventList calls_;
    std::vector<std::function<void(const T&)>> listeners_;
};

}  // namespace pomki
