#pragma once

#include <cstdint>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Rigidbody2D;
namespace engine {
class AudioSource;
}

// A one-body form of the character that eats seeds tagged "HimawariSeed", shows the
// count on the HUD and drowns in water.
class Pomki2 : public Component {
    POMKI_COMPONENT(Pomki2, Component)
  public:
    static inline const std::string _taneTag = "HimawariSeed";

    Ref<engine::AudioSource> _audioSource;
    Ref<Animator> _animator;
    Ref<Rigidbody2D> _rb;
    std::string dekishiText = "おぼれた……";

    int32_t himawari_tabeta() const { return himawari_tabeta_; }
    void SetHimawari_tabeta(int32_t count) { himawari_tabeta_ = count; }

    // Wired in the scene to the character's sea reaction.
    void CollidedWaterArea();

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<Pomki2>& c);

  private:
    int32_t himawari_tabeta_ = 0;
};

}  // namespace pomki
