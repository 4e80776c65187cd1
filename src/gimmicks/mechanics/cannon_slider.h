#pragma once

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class Cannon;
class Slider;

// A tuning control: the slider's value is the cannon's launch speed, every frame.
class cannon_slider : public Component {
    POMKI_COMPONENT(cannon_slider, Component)
  public:
    Ref<GameObject> _Cannon;  // NOLINT(bugprone-reserved-identifier): the game's own name
    Ref<Slider> _slider;
    Ref<Cannon> Cannon_script;

    void Start() override;
    void Update() override;
    static void Describe(ClassBuilder<cannon_slider>& c);
};

}  // namespace pomki
