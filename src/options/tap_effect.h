#pragma once

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/graphics/particle_system.h"

namespace pomki {

// One particle where each touch begins, 10 units in front of `_camera`.
class TapEffect : public Component {
    POMKI_COMPONENT(TapEffect, Component)
  public:
    static constexpr float kDepth = 10;

    Ref<ParticleSystem> tapEffect;
    Ref<Camera> _camera;

    void Update() override;
    static void Describe(ClassBuilder<TapEffect>& c);
};

}  // namespace pomki
