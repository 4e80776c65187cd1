#pragma once

#include <utility>

#include "platform/core/world.h"

namespace pomki {

// A class-wide value that reads and writes like a static member but lives in
// the running world's state (`RunState`): `static inline RunValue<GameManager,
// bool> retried;`. Every world starts with the default value; with no world
// running it reads as the default and ignores writes.
template <class Owner, class V, int Slot = 0>
class RunValue {
  public:
    operator V() const {  // NOLINT(google-explicit-constructor): reads like the value
        V* v = Value();
        return v ? *v : V{};
    }
    RunValue& operator=(V value) {
        if (V* v = Value()) *v = std::move(value);
        return *this;
    }
    V get() const { return static_cast<V>(*this); }

  private:
    struct Holder {
        V value{};
    };
    static V* Value() {
        World* world = World::current();
        return world ? &world->runState().Get<Holder>().value : nullptr;
    }
};

}  // namespace pomki
