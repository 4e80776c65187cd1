#pragma once

#include "platform/engine_audio/audio_mixer_group.h"

namespace pomki {

// Linear and decibel volume of a mixer group. A group's volume is the
// mixer's exposed parameter named after the group followed by "Volume", in
// decibels; a group without one reads 0 dB (linear 1) and ignores settings.
class AudioMixerGroupExtention {
  public:
    // What a linear volume of 0 sets: the mixer's floor, which is silence.
    static constexpr float kSilentDecibel = -96.0f;

    static float GetVolumeDecibel(const AudioMixerGroup& group);
    static void SetVolumeDecibel(const AudioMixerGroup& group, float decibelVolume);
    // 10^(dB / 20): the floor reads about 0.0000158, not 0.
    static float GetVolumeByLiner(const AudioMixerGroup& group);
    // 20 × log10(linerVolume); 0 sets the floor. Callers pass 0 to 1.
    static void SetVolumeByLiner(const AudioMixerGroup& group, float linerVolume);
};

}  // namespace pomki
