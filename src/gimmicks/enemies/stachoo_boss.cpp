/*
 * Swaps the background music when the boss starts and swaps it back in OnDestroy, using the sound
 * manager found in Start.
 */
#include "gimmicks/enemies/stachoo_boss.h"

#include "platform/core/registry.h"

#include "sound/sound_manager.h"

namespace pomki {

POMKI_REGISTER(stachoo_boss);

void stachoo_boss::Describe(ClassBuilder<stachoo_boss>& c) {
    c.Field("Sound", &stachoo_boss::Sound).Method("DelayMethod", &stachoo_boss::DelayMethod);
}

void stachoo_boss::Start() {
    Sound = SoundManager::Instance();
    DelayMethod();
}

void stachoo_boss::DelayMethod() {
    SoundManager* sound = Sound.get();
    if (!sound) return;
    sound->PlayBGMWithFade(kBossMusic, kFadeSeconds);
    playing_ = true;
}

void stachoo_boss::OnDestroy() {
    SoundManager* sound = Sound.get();
    // A boss that never got its music playing leaves the current music alone when it goes.
    if (!playing_ || !sound) return;
    sound->PlayBGMWithFade(kUsualMusic, kFadeSeconds);
}

}  // namespace pomki
