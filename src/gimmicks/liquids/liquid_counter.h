#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;

// Counts the colliders inside its trigger zone, whatever they are.
class LiquidCounter : public Component {
    POMKI_COMPONENT(LiquidCounter, Component)
  public:
    int32_t liquidCount = 0;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // Brings `liquidCount` up to date and returns it: a collider destroyed
    // inside sends no exit, so the ones that are gone are let go here.
    int32_t Refresh();
    static void Describe(ClassBuilder<LiquidCounter>& c);

  private:
    std::vector<Ref<Collider2D>> inside_;
};

}  // namespace pomki
