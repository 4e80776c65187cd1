/*
 * Checks an authored mixer name against the one accepted name and looks the mixer up on each call,
 * because the reference stores just a flag, not a pointer.
 */
#include "platform/engine_audio/audio_mixer_ref.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/engine_audio/audio_system.h"

namespace pomki {

AudioMixer* AudioMixerRef::get() const {
    AudioSystem* audio = set_ ? AudioSystem::current() : nullptr;
    return audio ? &audio->mixer() : nullptr;
}

void FieldCodec<AudioMixerRef>::Read(const YAML::Node& n, AudioMixerRef& v, LoadContext& c) {
    v = AudioMixerRef();
    if (n.IsNull()) return;
    std::string name = codec::Scalar<std::string>(n, c, "a mixer name");
    if (name.empty()) return;
    // The match is exact and case-sensitive: "main" is refused.
    if (name != AudioMixerRef::kMainName) {
        c.Fail(n, "no mixer \"" + name + "\" (the game's mixer is \"" +
                      std::string(AudioMixerRef::kMainName) + "\")");
    }
    v = AudioMixerRef::Main();
}

}  // namespace pomki
