#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/scene_singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/routine.h"
#include "platform/engine_audio/audio_clip_field.h"
#include "platform/engine_audio/audio_mixer_group.h"
#include "platform/engine_audio/audio_source.h"
#include "sound/audio_mixer_manager.h"
#include "sound/sound_volume.h"

namespace pomki {

// The game's sound service: music with cross-fades on two alternating
// sources, effects on a pool of ten, and jingles with a completion callback.
// The first scene that holds one keeps it for the whole run; a later one
// destroys its own object. Its sources are made once, at creation, on its
// own object.
class SoundManager : public SceneSingleton<SoundManager> {
    POMKI_COMPONENT(SoundManager, Component)
  public:
    static constexpr int kBgmSourceCount = 2;
    static constexpr int kSfxSourceCount = 10;

    SoundVolume volume;
    std::vector<Ref<engine::AudioSource>> bgmAudioSources;
    Ref<engine::AudioSource> audioSource_Jingle;
    std::array<Ref<engine::AudioSource>, kSfxSourceCount> sfxSources;
    std::vector<ClipPtr> sfxAudioClipList;  // effects and jingles
    std::vector<ClipPtr> bgmAudioClipList;
    Routine jinglePlayCompCallbackRoutine;  // empty when no jingle is sounding
    std::vector<Routine> fadeRoutineList;   // the fades of the latest music operation

    // The mixer helper on the same object; other objects route their own
    // sources into its effect group.
    AudioMixerManager* AudioMixerMgr() const { return audioMixerMgr_.get(); }

    // Once, on the first effect source that is free; dropped when all ten sound.
    void PlaySFX(const std::string& clipName);
    void PlaySFXClip_InSoundManager(const ClipPtr& clip);
    void PlayJingle(const std::string& clipName, std::function<void()> compCallback);
    void PlayJingle(const std::string& clipName) { PlayJingle(clipName, nullptr); }
    void PlayBGM(const std::string& clipName);
    void PlayBGMWithFade(const std::string& clipName, float fadeTime);
    void StopBGM();
    void StopBGMWithFade(float fadeTime);
    void SetVolume();
    // As SetVolume, with the music and effect switches of save data (off is
    // silence); leaves the pause alone.
    void SetVolumeByConfig();
    void AudioListenerPause(bool value);
    engine::AudioSource* AddAudioSource(GameObject* object, float volume, bool loop,
                                        const AudioMixerGroup& group);
    void StopFadeRoutine();
    void AddFadeRoutineListAndStart(Routine routine);

    void Awake() override;
    void Start() override;

    static void Describe(ClassBuilder<SoundManager>& c);

  private:
    engine::AudioSource* FreeSfxSource() const;

    Ref<AudioMixerManager> audioMixerMgr_;
    bool created_ = false;  // this is the instance and its sources exist
    int jingleCount_ = 0;   // jingles started, so a finished one knows if it was the last
};

}  // namespace pomki
