/*
 * Registers what all graphics share and works out the colour they are drawn in from their own
 * colour, the tint and the shown alpha.
 */
#include "platform/ui/graphic.h"

#include "platform/core/registry.h"

#include "platform/graphics/rgba.h"

namespace pomki {

POMKI_REGISTER(Graphic);

void Graphic::Describe(ClassBuilder<Graphic>& c) {
    c.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Method("SetAlpha", &Graphic::SetAlpha)
        .Method("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

Color Graphic::Tinted(Color c) const {
    c = Multiply(c, tint_);
    c.a *= shownAlpha_;
    return c;
}

}  // namespace pomki
