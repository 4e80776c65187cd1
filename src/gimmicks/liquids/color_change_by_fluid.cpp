/*
 * Casts a ray from the head point towards the object's own origin and blends the material's colour
 * by how soon it meets something on `layerMask`. Awake has to run first, since it finds the head
 * and measures the height that ColorChange divides by. Each blend starts from the stored
 * `defaultColor`, not from the last result, so repeated calls do not add up.
 */
#include "gimmicks/liquids/color_change_by_fluid.h"

#include "platform/core/registry.h"

#include "gimmicks/liquids/liquid_names.h"
#include "platform/graphics/renderer.h"
#include "platform/physics2d/physics2d.h"

namespace pomki {

POMKI_REGISTER(ColorChangeByFluid);

void ColorChangeByFluid::Describe(ClassBuilder<ColorChangeByFluid>& c) {
    c.Field("layerMask", &ColorChangeByFluid::layerMask)
        .Field("height", &ColorChangeByFluid::height)
        .Field("rend", &ColorChangeByFluid::rend)
        .Field("defaultColor", &ColorChangeByFluid::defaultColor)
        .Field("kuraChuColor", &ColorChangeByFluid::kuraChuColor)
        .Method("ColorChange", &ColorChangeByFluid::ColorChange);
}

void ColorChangeByFluid::Awake() {
    if (Transform* head = transform().Find(LiquidName::HEAD_POSITION))
        headPosition = head->gameObject();
    if (rend) defaultColor = rend->material()->GetColor("_Color");
    if (headPosition) height = headPosition->transform().position().y - transform().position().y;
}

void ColorChangeByFluid::ColorChange() {
    // A head at or below the base has no height to fill: nothing to weigh by.
    if (!headPosition || !rend || height <= 0) return;
    const Vector2 head = headPosition->transform().position().xy();
    const Vector2 base = transform().position().xy();
    Vector2 down = base - head;
    const float length = down.magnitude();
    if (length <= 0) return;
    down = down / length;
    const RaycastHit2D hit = Physics2D::Raycast(head, down, height, layerMask);
    if (!hit) return;
    // With a height of 4, a hit 1 below the head gives 1 - 1/4 = 0.75, and a hit at the full 4
    // gives 0.
    const float weight = 1 - hit.distance / height;
    rend->material()->SetColor("_Color", Color::Lerp(defaultColor, kuraChuColor, weight));
}

}  // namespace pomki
