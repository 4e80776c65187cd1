#pragma once

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/registry.h"

namespace pomki {

class Collider2D;

// A plate that breaks under load. Every time its contact relay reports its
// contacts (`Colliding`, wired in the template), the summed normal impulse of
// its current contacts comes off its hit points; the first time they fall
// below 0 the plate is destroyed. Exactly 0 still holds.
class Plate : public Component {
    POMKI_COMPONENT(Plate, Component)
  public:
    // Contacts counted per report; more are left out.
    static constexpr int kContactSlots = 10;

    float MaxHP = 10;
    Ref<Collider2D> _collision;
    // Fired once, when the plate breaks (its shards and sound hang here).
    EventList brokenEvent;

    float HP() const { return hp_; }
    void SetHP(float hp) { hp_ = hp; }
    bool broken() const { return broken_; }

    void Colliding();
    float SumImpulse();

    void Awake() override;
    static void Describe(ClassBuilder<Plate>& c);

  private:
    float hp_ = 10;
    bool broken_ = false;
};

}  // namespace pomki
