/*
 * Handles two contacts: a seed collision raises the count and sends it to the UIManager, and the
 * water call ends the game through GameManager with this form's own message. Awake gathers the
 * sound source, animator and body both rely on. Each is tested before use, so seeds are still
 * counted in a scene without a HUD.
 */
#include "character/pomki2.h"

#include "platform/core/registry.h"

#include "character/eaten_seed.h"
#include "core/game_manager.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "ui/ui_manager.h"

namespace pomki {

POMKI_REGISTER(Pomki2);

void Pomki2::Describe(ClassBuilder<Pomki2>& c) {
    // Setting the count through this property does not refresh the HUD; the new total appears with
    // the next seed.
    c.Property("himawari_tabeta", &Pomki2::himawari_tabeta, &Pomki2::SetHimawari_tabeta)
        .Field("dekishiText", &Pomki2::dekishiText)
        .Method("CollidedWaterArea", &Pomki2::CollidedWaterArea);
}

void Pomki2::Awake() {
    _audioSource = GetComponent<engine::AudioSource>();
    _animator = GetComponentInChildren<Animator>();
    _rb = GetComponent<Rigidbody2D>();
}

void Pomki2::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* seed = collision.gameObject.get();
    if (!seed || !seed->CompareTag(_taneTag)) return;
    if (!TakeEatenSeed(*seed, *gameObject())) return;
    if (engine::AudioSource* source = _audioSource.get()) source->Play();
    if (Animator* animator = _animator.get()) animator->SetTrigger("OnceAnim");
    ++himawari_tabeta_;
    if (UIManager* ui = UIManager::Instance())
        ui->SetHimawariCounterText(std::to_string(himawari_tabeta_));
}

void Pomki2::CollidedWaterArea() {
    if (GameManager* gm = GameManager::Instance()) gm->GameOver(dekishiText);
    // Applied even when no GameManager was found.
    if (Rigidbody2D* rb = _rb.get()) rb->SetMass(1);
}

}  // namespace pomki
