#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace pomki {

class Plate;
class Renderer;

// Tints a plate's material from its own colour towards `damageColor` as the
// plate loses hit points; wired with `Plate.Colliding` to the plate's relay.
class ColorChangeOfPlate : public Component {
    POMKI_COMPONENT(ColorChangeOfPlate, Component)
  public:
    static constexpr const char* kColorProperty = "_Color";

    Ref<Plate> plate;
    Color damageColor{1, 0, 0, 1};
    Color _defaultColor;
    Ref<Renderer> _rend;
    float _hpRatio = 0;  // 0 undamaged … 1 no hit points left

    void ColorChange();

    void Awake() override;
    static void Describe(ClassBuilder<ColorChangeOfPlate>& c);

    // How far a plate is worn, 0 to 1. A plate without hit points to lose
    // (`MaxHP` of 0 or less) counts as worn through rather than dividing by 0.
    static float DamageRatio(float hp, float maxHP);
};

}  // namespace pomki
