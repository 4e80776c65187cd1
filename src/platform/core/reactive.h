#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event.h"

namespace pomki {

// A value that tells its subscribers each time it changes. Subscribers
// added with an owner are dropped once the owner is destroyed, the way a
// subscription tied to an object ends with it.
template <class T>
class ReactiveProperty {
  public:
    explicit ReactiveProperty(T initial = T{}) : value_(initial) {}

    const T& value() const { return value_; }
    void SetValue(const T& v) {
        if (v == value_) return;
        value_ = v;
        changed_.Invoke(value_);
    }
    // The stream of new values.
    Event<const T&>& changes() { return changed_; }
    void Subscribe(const Tracked* owner, std::function<void(const T&)> onChange) {
        changed_.Add(owner, std::move(onChange));
    }

  private:
    T value_;
    Event<const T&> changed_;
};

}  // namespace pomki
