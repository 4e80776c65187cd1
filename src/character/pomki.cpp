/*
 * Reacts to a seed collision in a fixed order: the tag, then TakeEatenSeed, and only for an
 * accepted seed the count, sound, animation and text. Start finds the sound source and animator on
 * this same object; they and the authored text are optional.
 */
#include "character/pomki.h"

#include "platform/core/registry.h"

#include <string>

#include "character/eaten_seed.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/physics2d/collision2d.h"
#include "platform/ui/text.h"

namespace pomki {

POMKI_REGISTER(Pomki);

void Pomki::Describe(ClassBuilder<Pomki>& c) {
    c.Field("himawari_tabeta", &Pomki::himawari_tabeta)
        .Field("himawari_tane", &Pomki::himawari_tane)
        .Field("himawari_seed_counter", &Pomki::himawari_seed_counter);
}

void Pomki::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    _animator = GetComponent<Animator>();
}

void Pomki::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* seed = collision.gameObject.get();
    if (!seed || !seed->CompareTag(kSeedTag)) return;
    // Nothing before this line may change the count, because a repeated contact with the same seed
    // returns here.
    if (!TakeEatenSeed(*seed, *gameObject())) return;
    himawari_tane = seed;
    ++himawari_tabeta;
    if (engine::AudioSource* source = audioSource.get()) source->Play();
    if (Animator* animator = _animator.get()) animator->SetTrigger("OnceAnim");
    if (Text* counter = himawari_seed_counter.get())
        counter->SetText(std::to_string(himawari_tabeta));
}

}  // namespace pomki
