#pragma once

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/graphics/particle_system.h"

namespace pomki {

// Touch feedback: a drag trail that follows the finger and a burst where a
// touch begins. Both play while the finger is down and stop when it lifts.
class InputManager : public Component {
    POMKI_COMPONENT(InputManager, Component)
  public:
    static constexpr float kDepth = 20;  // world units in front of the camera

    TemplateRef CLICK_PARTICLE;
    TemplateRef DRAG_PARTICLE;
    Ref<GameObject> m_ClickParticle;
    Ref<GameObject> m_DragParticle;
    Ref<ParticleSystem> m_ClickParticleSystem;
    Ref<ParticleSystem> m_DragParticleSystem;

    void Start() override;
    void Update() override;
    static void Describe(ClassBuilder<InputManager>& c);
};

}  // namespace pomki
