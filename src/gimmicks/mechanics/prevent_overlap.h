#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class Collider2D;

// Each physics step, moves its object out of the solid colliders (Default, Line,
// CollisionObject) it has sunk into by more than a small tolerance.
class PreventOverlap : public Component {
    POMKI_COMPONENT(PreventOverlap, Component)
  public:
    static constexpr int maxOverlap = 5;
    Ref<Collider2D> _col;
    std::array<Ref<Collider2D>, maxOverlap> _otherCols;  // reused every step
    Ref<Collider2D> targetCollider;

    // Whether the own collider overlaps anything now; fills the buffer.
    bool Overlap();

    void Awake() override;
    void FixedUpdate() override;
    static void Describe(ClassBuilder<PreventOverlap>& c);

  private:
    int found_ = 0;  // buffer slots the last query filled
};

}  // namespace pomki
