/*
 * Reads a mixer group from its authored name and looks the mixer up on each call, so a group value
 * needs no audio system to exist.
 */
#include "platform/engine_audio/audio_mixer_group.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/engine_audio/audio_system.h"

namespace pomki {

AudioMixer* AudioMixerGroup::audioMixer() const {
    AudioSystem* audio = group_ ? AudioSystem::current() : nullptr;
    return audio ? &audio->mixer() : nullptr;
}

void FieldCodec<AudioMixerGroup>::Read(const YAML::Node& n, AudioMixerGroup& v, LoadContext& c) {
    v = AudioMixerGroup();
    if (n.IsNull()) return;
    std::string name = codec::Scalar<std::string>(n, c, "a mixer group name");
    if (name.empty()) return;
    std::optional<AudioGroup> group = GroupByName(name);
    // Fail has to leave this function, since the next line dereferences the optional.
    if (!group) c.Fail(n, "no mixer group \"" + name + "\" (Master, BGM or SFX)");
    v = AudioMixerGroup(*group);
}

}  // namespace pomki
