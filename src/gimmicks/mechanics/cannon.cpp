#include "gimmicks/mechanics/cannon.h"

#include "platform/core/registry.h"
#include "platform/engine_audio/audio_clip_field.h"
#include "platform/physics2d/rigidbody2d.h"
#include "sound/sound_manager.h"

namespace pomki {

POMKI_REGISTER(Cannon);

namespace {

// The character leaves the barrel this long after play starts.
constexpr float kShotDelay = 0.1f;

}  // namespace

void Cannon::Describe(ClassBuilder<Cannon>& c) {
    c.Field("force", &Cannon::force)
        .Field("shotAudio", &Cannon::shotAudio)
        .Field("pomkiRigidBody", &Cannon::pomkiRigidBody)
        .Method("GameStart", &Cannon::GameStart);
}

void Cannon::GameStart() {
    // A second start would throw the already flying character again.
    if (!loaded_) return;
    loaded_ = false;
    StartRoutine(Shot());
}

Routine Cannon::Shot() {
    co_await WaitForSeconds(kShotDelay);
    Rigidbody2D* body = pomkiRigidBody.get();
    if (!body) co_return;
    body->gameObject()->SetParent(nullptr, true);
    body->SetVelocity(transform().up() * force);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFXClip_InSoundManager(shotAudio);
}

}  // namespace pomki
