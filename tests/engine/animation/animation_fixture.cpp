/*
 * Registers AnimProbe and binds its fields, property and operations to string names, so clips and
 * scenes can reach them by text alone.
 */
#include "engine/animation/animation_fixture.h"

#include "platform/animation/curve_field.h"
#include "platform/core/registry.h"

namespace pomki::test {

POMKI_REGISTER(AnimProbe);

void AnimProbe::Describe(ClassBuilder<AnimProbe>& c) {
    c.Field("glow", &AnimProbe::glow)
        .Field("tint", &AnimProbe::tint)
        .Field("offset", &AnimProbe::offset)
        .Field("weights", &AnimProbe::weights)
        .Field("hits", &AnimProbe::hits)
        .Field("response", &AnimProbe::response)
        .Property("level", &AnimProbe::level, &AnimProbe::SetLevel)
        .Method("Ping", &AnimProbe::Ping)
        .Method("Count", &AnimProbe::Count)
        .Method("Say", &AnimProbe::Say)
        .Method("Vanish", &AnimProbe::Vanish);
}

void AnimProbe::Vanish() {
    // Noted before the destroy, because the probe belongs to the object that goes away and its
    // members must not be touched afterwards.
    calls.push_back("Vanish");
    GameObject::DestroyImmediate(gameObject());
}

}  // namespace pomki::test
