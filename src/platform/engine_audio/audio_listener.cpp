/*
 * Forwards the pause flag to the current audio system, looked up on each call; nothing is stored
 * here.
 */
#include "platform/engine_audio/audio_listener.h"

#include "platform/engine_audio/audio_system.h"

namespace pomki {

bool AudioListener::pause() {
    AudioSystem* audio = AudioSystem::current();
    return audio && audio->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* audio = AudioSystem::current()) audio->SetPaused(paused);
}

}  // namespace pomki
