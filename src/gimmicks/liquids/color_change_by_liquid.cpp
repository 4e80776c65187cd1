/*
 * Checks a relay's contact list whenever LiquidColliding is called and sets the material's colour
 * outright, with no blend, once the threshold is met.
 */
#include "gimmicks/liquids/color_change_by_liquid.h"

#include "platform/core/registry.h"

#include "gimmicks/collision_relays.h"
#include "gimmicks/liquids/live_objects.h"
#include "platform/graphics/renderer.h"

namespace pomki {

POMKI_REGISTER(ColorChangeByLiquid);

void ColorChangeByLiquid::Describe(ClassBuilder<ColorChangeByLiquid>& c) {
    c.Field("collidingLayer", &ColorChangeByLiquid::collidingLayer)
        .Field("liquidCollingCount", &ColorChangeByLiquid::liquidCollingCount)
        .Field("rend", &ColorChangeByLiquid::rend)
        .Field("kuraChuColor", &ColorChangeByLiquid::kuraChuColor)
        .Method("LiquidColliding", &ColorChangeByLiquid::LiquidColliding);
}

void ColorChangeByLiquid::LiquidColliding() {
    if (!collidingLayer || !rend) return;
    // Destroyed objects may still be listed, so the list's size would count too many. With the
    // default of 5, four live ones change nothing.
    if (live_objects::Count(collidingLayer->objList) < liquidCollingCount) return;
    rend->material()->SetColor("_Color", kuraChuColor);
}

}  // namespace pomki
