/*
 * Passes volume reads and writes for the master, music and effect groups on to
 * AudioMixerGroupExtention. No level is cached here: a linear getter asks the mixer again, so it
 * also sees what a decibel setter wrote. The last part makes the fields and setters known by name
 * to the registry.
 */
#include "sound/audio_mixer_manager.h"

#include "platform/core/registry.h"

#include "sound/audio_mixer_group_extention.h"

namespace pomki {

// Converted back from decibels: a group at -20 dB reads 0.1.
float AudioMixerManager::MasterVolumeByLiner() const {
    return AudioMixerGroupExtention::GetVolumeByLiner(master);
}

void AudioMixerManager::MasterVolumeByLiner(float value) {
    AudioMixerGroupExtention::SetVolumeByLiner(master, value);
}

float AudioMixerManager::BgmVolumeByLiner() const {
    return AudioMixerGroupExtention::GetVolumeByLiner(bgm);
}

void AudioMixerManager::BgmVolumeByLiner(float value) {
    AudioMixerGroupExtention::SetVolumeByLiner(bgm, value);
}

float AudioMixerManager::SfxVolumeByLiner() const {
    return AudioMixerGroupExtention::GetVolumeByLiner(sfx);
}

void AudioMixerManager::SfxVolumeByLiner(float value) {
    AudioMixerGroupExtention::SetVolumeByLiner(sfx, value);
}

// The level goes on as given, without conversion or floor: -20 here equals a linear 0.1.
void AudioMixerManager::SetMasterVolumeDecibel(float vol) {
    AudioMixerGroupExtention::SetVolumeDecibel(master, vol);
}

void AudioMixerManager::SetBGMVolumeDecibel(float vol) {
    AudioMixerGroupExtention::SetVolumeDecibel(bgm, vol);
}

void AudioMixerManager::SetSFXVolumeDecibel(float vol) {
    AudioMixerGroupExtention::SetVolumeDecibel(sfx, vol);
}

void AudioMixerManager::Describe(ClassBuilder<AudioMixerManager>& c) {
    using Setter = void (AudioMixerManager::*)(float);
    // The linear names are overloaded as getter and setter, so their address alone is ambiguous;
    // the cast picks the one taking a float.
    c.Field("audioMixer", &AudioMixerManager::audioMixer)
        .Field("master", &AudioMixerManager::master)
        .Field("bgm", &AudioMixerManager::bgm)
        .Field("sfx", &AudioMixerManager::sfx)
        .Method("MasterVolumeByLiner", static_cast<Setter>(&AudioMixerManager::MasterVolumeByLiner))
        .Method("BgmVolumeByLiner", static_cast<Setter>(&AudioMixerManager::BgmVolumeByLiner))
        .Method("SfxVolumeByLiner", static_cast<Setter>(&AudioMixerManager::SfxVolumeByLiner))
        .Method("SetMasterVolumeDecibel", &AudioMixerManager::SetMasterVolumeDecibel)
        .Method("SetBGMVolumeDecibel", &AudioMixerManager::SetBGMVolumeDecibel)
        .Method("SetSFXVolumeDecibel", &AudioMixerManager::SetSFXVolumeDecibel);
}

POMKI_REGISTER(AudioMixerManager);

}  // namespace pomki
