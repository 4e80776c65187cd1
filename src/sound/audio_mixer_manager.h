#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/engine_audio/audio_mixer_group.h"
#include "platform/engine_audio/audio_mixer_ref.h"

namespace pomki {

// The mixer's three volume groups, on the sound manager's object: read and
// set linearly or in decibels. All four fields are authored.
class AudioMixerManager : public Component {
    POMKI_COMPONENT(AudioMixerManager, Component)
  public:
    AudioMixerRef audioMixer;
    AudioMixerGroup master;
    AudioMixerGroup bgm;
    AudioMixerGroup sfx;

    const AudioMixerGroup& GetMasterAMG() const { return master; }
    const AudioMixerGroup& GetBgmAMG() const { return bgm; }
    const AudioMixerGroup& GetSfxAMG() const { return sfx; }

    // Linear volumes, read with no argument and set with one.
    float MasterVolumeByLiner() const;
    void MasterVolumeByLiner(float value);
    float BgmVolumeByLiner() const;
    void BgmVolumeByLiner(float value);
    float SfxVolumeByLiner() const;
    void SfxVolumeByLiner(float value);

    void SetMasterVolumeDecibel(float vol);
    void SetBGMVolumeDecibel(float vol);
    void SetSFXVolumeDecibel(float vol);

    static void Describe(ClassBuilder<AudioMixerManager>& c);
};

}  // namespace pomki
