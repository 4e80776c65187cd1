#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class CollidingLayer;
class Renderer;

// Switches its renderer to `kuraChuColor`, for good, once enough particles
// touch the watched relay's collider at once. LiquidColliding is wired in the
// scene (to the relay's event, for one).
class ColorChangeByLiquid : public Component {
    POMKI_COMPONENT(ColorChangeByLiquid, Component)
  public:
    Ref<CollidingLayer> collidingLayer;
    int32_t liquidCollingCount = 5;
    Ref<Renderer> rend;
    Color kuraChuColor{1, 1, 1, 1};

    void LiquidColliding();
    static void Describe(ClassBuilder<ColorChangeByLiquid>& c);
};

}  // namespace pomki
