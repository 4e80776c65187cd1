#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace pomki {

// What outlives a scene but not the run: flags that survive scene loads, the
// scene singletons' instances, tables the game keeps at hand. Each kind of
// state is a plain struct, made on first use and owned by the world, so every
// world (every run, every test) starts with fresh values and nothing is left
// in class-wide statics.
class RunState {
  public:
    template <class T>
    T& Get() {
        const void* key = &KeyOf<T>;
        for (auto& [k, state] : states_) {
            if (k == key) return *static_cast<T*>(state.get());
        }
        auto state = std::make_shared<T>();
        T& ref = *state;
        states_.emplace_back(key, std::move(state));
        return ref;
    }
    // Drops every state, newest first (the world does it after its scenes are gone).
    void Clear() {
        while (!states_.empty()) states_.pop_back();
    }

  private:
    template <class T>
    static inline const char KeyOf = 0;  // one address per kind of state

    std::vector<std::pair<const void*, std::shared_ptr<void>>> states_;
};

}  // namespace pomki
