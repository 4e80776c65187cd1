#pragma once

#include <cstdint>

#include "platform/animation/animation_curve.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class CircleCollider2D;
class Collider2D;
namespace engine {
class AudioSource;
}

// A circular zone that, once play has started, pulls bodies of the mask's
// layers towards its centre, brakes them, and swallows whatever reaches the
// middle; swallowing the character loses the stage. Its trigger stays off
// until GameStart (wired to the start of play in the scene).
class BlackHole : public Component {
    POMKI_COMPONENT(BlackHole, Component)
  public:
    float power = 1000;
    float pomki_hosei = 0.1f;  // the character is pulled this much more gently
    int32_t layerMask = 0;
    // Pull factor over (squared distance / radius): 0 at the centre, the
    // radius at the rim.
    AnimationCurve inryokuCurve;
    float drag_power = 1;
    Ref<CircleCollider2D> _col;
    Ref<engine::AudioSource> m_MyAudioSource;
    ClipPtr clip;  // swallowed

    void Awake() override;
    void GameStart();
    void OnTriggerStay2D(Collider2D& other) override;
    void Hikiyose(Collider2D& col);
    static void Describe(ClassBuilder<BlackHole>& c);
};

}  // namespace pomki
