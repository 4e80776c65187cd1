/*
 * Blends the material's colour by how worn the plate is. Awake stores the starting colour, and
 * each ColorChange call recomputes the blend from the plate's current hit points.
 */
#include "gimmicks/plates/color_change_of_plate.h"

#include "gimmicks/plates/plate.h"
#include "platform/core/registry.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"

namespace pomki {

POMKI_REGISTER(ColorChangeOfPlate);

void ColorChangeOfPlate::Describe(ClassBuilder<ColorChangeOfPlate>& c) {
    c.Field("plate", &ColorChangeOfPlate::plate)
        .Field("damageColor", &ColorChangeOfPlate::damageColor)
        .Field("_defaultColor", &ColorChangeOfPlate::_defaultColor)
        .Field("_hpRatio", &ColorChangeOfPlate::_hpRatio)
        .Method("ColorChange", &ColorChangeOfPlate::ColorChange);
}

float ColorChangeOfPlate::DamageRatio(float hp, float maxHP) {
    if (!(maxHP > 0)) return 1;
    // 25 of 100 hit points gives 0.75; the clamp holds at 1 when the last hit takes them below
    // zero.
    return mathf::Clamp01(1 - hp / maxHP);
}

void ColorChangeOfPlate::Awake() {
    _rend = GetComponent<Renderer>();
    // Read before any tint, so later blends start from this colour and do not build on one
    // another.
    if (Renderer* r = _rend.get()) _defaultColor = r->material()->GetColor(kColorProperty);
}

void ColorChangeOfPlate::ColorChange() {
    const Plate* p = plate.get();
    Renderer* r = _rend.get();
    if (!p || !r) return;
    _hpRatio = DamageRatio(p->HP(), p->MaxHP);
    r->material()->SetColor(kColorProperty, Color::Lerp(_defaultColor, damageColor, _hpRatio));
}

}  // namespace pomki
