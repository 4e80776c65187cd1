#pragma once

#include <cstdint>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Text;
namespace engine {
class AudioSource;
}

// A one-body form of the character that eats seeds tagged "ひまわりのタネ" and shows
// the count in a text widget of its own.
class Pomki : public Component {
    POMKI_COMPONENT(Pomki, Component)
  public:
    static constexpr const char* kSeedTag = "ひまわりのタネ";

    int32_t himawari_tabeta = 0;
    Ref<engine::AudioSource> audioSource;
    Ref<GameObject> himawari_tane;  // the last seed eaten
    Ref<Animator> _animator;
    Ref<Text> himawari_seed_counter;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<Pomki>& c);
};

}  // namespace pomki
