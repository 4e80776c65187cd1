#pragma once

#include <cstdint>

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;
namespace engine {
class AudioSource;
}

// Water: every body of the mask's layers that enters splashes (a sound each
// time); a body with a sea reaction on the entering collider's object is told,
// with the splash effect to show.
class SeaArea : public Component {
    POMKI_COMPONENT(SeaArea, Component)
  public:
    TemplateRef psWaterSplash;
    int32_t layerMask = 0;
    Ref<engine::AudioSource> Audio;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(ClassBuilder<SeaArea>& c);
};

}  // namespace pomki
