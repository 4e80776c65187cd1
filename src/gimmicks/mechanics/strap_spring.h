#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace pomki {

class SpriteRenderer;

// A strap drawn between two objects: after each frame its sprite's length (local y)
// is the distance between them times the authored length, and it lies between them.
class StrapSpring : public Component {
    POMKI_COMPONENT(StrapSpring, Component)
  public:
    Ref<GameObject> from;
    Ref<GameObject> target;
    Ref<SpriteRenderer> _spriteRend;
    Vector2 _defaultSize;

    void Awake() override;
    void LateUpdate() override;
    static void Describe(ClassBuilder<StrapSpring>& c);
};

}  // namespace pomki
