#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pomki {

// What the engine hangs on a body, shape or joint to find its way back (an
// object handle, an index, a pointer cast to an integer). The world never reads it.
using UserHandle = std::uint64_t;

// Bodies, shapes and joints are named by generation-counted slots. An id may
// outlive what it names; it then reads as absent, so event records and the
// engine's components never hold a dangling Box2D pointer. Generation 0 is the
// null id; a slot's generation grows each time it is freed.
template <class Tag>
struct PhysicsId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const PhysicsId&) const = default;
    // Slot order: the order every list the world hands out is sorted in.
    constexpr bool operator<(const PhysicsId& o) const {
        return index != o.index ? index < o.index : generation < o.generation;
    }
};

using BodyId = PhysicsId<struct BodyTag>;
using ShapeId = PhysicsId<struct ShapeTag>;
using JointId = PhysicsId<struct JointTag>;

// Records addressed by those ids. Freed slots are reused last-freed first, so
// the same calls hand out the same ids.
template <class Id, class T>
class SlotPool {
  public:
    Id Add(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::move(value));
        return Id{index, slot.generation};
    }

    void Remove(Id id) {
        if (!Get(id)) return;
        Slot& slot = slots_[id.index];
        slot.value.reset();
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        free_.push_back(id.index);
    }

    T* Get(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[id.index];
        return slot.value && slot.generation == id.generation ? &*slot.value : nullptr;
    }
    const T* Get(Id id) const { return const_cast<SlotPool*>(this)->Get(id); }

    // Slot-order walk over live records.
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(slots_.size()); }
    T* AtIndex(std::uint32_t index) {
        return index < slots_.size() && slots_[index].value ? &*slots_[index].value : nullptr;
    }
    const T* AtIndex(std::uint32_t index) const {
        return const_cast<SlotPool*>(this)->AtIndex(index);
    }
    Id IdAt(std::uint32_t index) const { return Id{index, slots_[index].generation}; }

  private:
    struct Slot {
        std::uint32_t generation = 1;
        std::optional<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace pomki
