#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Renderer;

// Tints its renderer from its own colour towards `kuraChuColor` as the water
// below its head point ("HeadPosition") rises towards the head: a thing that
// turns pale as the water climbs it. ColorChange is wired in the scene (to
// the water's rise, for one).
class ColorChangeByFluid : public Component {
    POMKI_COMPONENT(ColorChangeByFluid, Component)
  public:
    Ref<GameObject> headPosition;
    int32_t layerMask = 0;  // what the downward ray can hit: the water
    float height = 0;
    Ref<Renderer> rend;
    Color defaultColor{1, 1, 1, 1};
    Color kuraChuColor{1, 1, 1, 1};

    void Awake() override;
    void ColorChange();
    static void Describe(ClassBuilder<ColorChangeByFluid>& c);
};

}  // namespace pomki
