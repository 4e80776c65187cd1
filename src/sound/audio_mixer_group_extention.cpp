/*
 * Keeps a group's volume in its mixer as a float parameter in decibels. The linear pair converts
 * and then goes through the decibel pair, where the mixer is read and written.
 */
#include "sound/audio_mixer_group_extention.h"

#include <cmath>
#include <string>

#include "platform/audio/audio_mixer.h"

namespace pomki {
namespace {

std::string VolumeParameter(const AudioMixerGroup& group) {
    return std::string(group.name()) + "Volume";
}

}  // namespace

float AudioMixerGroupExtention::GetVolumeDecibel(const AudioMixerGroup& group) {
    float decibels = 0;
    // Without a mixer the 0 stays, which reads as linear 1.
    if (AudioMixer* mixer = group.audioMixer()) mixer->GetFloat(VolumeParameter(group), decibels);
    return decibels;
}

void AudioMixerGroupExtention::SetVolumeDecibel(const AudioMixerGroup& group, float decibelVolume) {
    if (AudioMixer* mixer = group.audioMixer())
        mixer->SetFloat(VolumeParameter(group), decibelVolume);
}

float AudioMixerGroupExtention::GetVolumeByLiner(const AudioMixerGroup& group) {
    return std::pow(10.0f, GetVolumeDecibel(group) / 20.0f);
}

void AudioMixerGroupExtention::SetVolumeByLiner(const AudioMixerGroup& group, float linerVolume) {
    float decibels = 20.0f * std::log10(linerVolume);
    // log10(0) is minus infinity, so it becomes the floor; 0.5 gives about -6 dB.
    if (std::isinf(decibels) && decibels < 0) decibels = kSilentDecibel;
    SetVolumeDecibel(group, decibels);
}

}  // namespace pomki
