#include "gimmicks/mechanics/strap_spring.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/graphics/sprite_renderer.h"

namespace pomki {

POMKI_REGISTER(StrapSpring);

void StrapSpring::Describe(ClassBuilder<StrapSpring>& c) {
    c.Field("from", &StrapSpring::from).Field("target", &StrapSpring::target);
}

void StrapSpring::Awake() {
    _spriteRend = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* sprite = _spriteRend.get()) _defaultSize = sprite->size;
}

void StrapSpring::LateUpdate() {
    GameObject* a = from.get();
    GameObject* b = target.get();
    SpriteRenderer* sprite = _spriteRend.get();
    if (!a || !b || !sprite) return;
    const Vector2 p = a->transform().position().xy();
    const Vector2 q = b->transform().position().xy();
    const Vector2 span = q - p;
    const float length = span.magnitude();
    sprite->size = {_defaultSize.x, length * _defaultSize.y};
    // The sprite is drawn about its object's place: put that halfway and turn its
    // length along the span, so the strap stays between ends that move.
    const Vector2 middle = (p + q) * 0.5f;
    transform().SetPosition({middle.x, middle.y, transform().position().z});
    if (length > 1e-5f) {
        const float degrees = std::atan2(span.y, span.x) * mathf::kRad2Deg - 90.0f;
        transform().SetRotationZ(degrees);
    }
}

}  // namespace pomki
