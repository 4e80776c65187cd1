/*
 * Finds clips by name and plays them on sources that Awake adds to this object. Levels act in two
 * layers: a source's own volume carries the fades, while the mixer groups carry the settings and
 * the saved switches, so a fade and a settings change do not overwrite each other. A music change
 * stops the running fades first, then starts a fade-out on the old source and a fade-in on the
 * other. Awake must have made the sources before Start sets the volumes and begins the music.
 */
#include "sound/sound_manager.h"

#include "platform/core/registry.h"

#include "platform/engine_audio/audio_listener.h"
#include "platform/log/log.h"
#include "save/save_data_manager.h"
#include "sound/audio_source_extention.h"

namespace pomki {
namespace {

// The first clip of the list with exactly this name.
ClipPtr FindClip(const std::vector<ClipPtr>& clips, const std::string& name) {
    for (const ClipPtr& clip : clips) {
        // Empty list entries are skipped; of two clips with the same name, the earlier one wins.
        if (clip && clip->name() == name) return clip;
    }
    return nullptr;
}

void LogNoClip(const std::string& name) {
    Log::Info("AudioClipが無い" + name);
}

}  // namespace

void SoundManager::Awake() {
    // Leaving here keeps created_ false, so Start does nothing for a duplicate.
    if (!CheckInstance()) return;
    GameObject::DontDestroyOnLoad(gameObject());
    audioMixerMgr_ = GetComponent<AudioMixerManager>();
    // Without the mixer component the sources get a default group and are still made.
    AudioMixerGroup bgm = audioMixerMgr_ ? audioMixerMgr_->GetBgmAMG() : AudioMixerGroup();
    AudioMixerGroup sfx = audioMixerMgr_ ? audioMixerMgr_->GetSfxAMG() : AudioMixerGroup();
    audioSource_Jingle = AddAudioSource(gameObject(), 1, false, sfx);
    bgmAudioSources.clear();
    for (int i = 0; i < kBgmSourceCount; ++i) {
        bgmAudioSources.push_back(AddAudioSource(gameObject(), 1, true, bgm));
    }
    for (auto& source : sfxSources) source = AddAudioSource(gameObject(), 1, false, sfx);
    created_ = true;
}

void SoundManager::Start() {
    if (!created_) return;  // a duplicate on its way out
    // First, because it also applies the mute, which SetVolumeByConfig leaves alone; the call
    // after it then overwrites both group volumes.
    SetVolume();
    // The stored switches too: a player who turned the music off does not
    // hear it again at the next start.
    SetVolumeByConfig();
    PlayBGMWithFade("Lilac", 0.1f);
}

engine::AudioSource* SoundManager::AddAudioSource(GameObject* object, float volume, bool loop,
                                                  const AudioMixerGroup& group) {
    if (!object) return nullptr;
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetOutputAudioMixerGroup(group);
    return source;
}

engine::AudioSource* SoundManager::FreeSfxSource() const {
    // The first idle source in array order is taken; a sounding effect is not cut off to make
    // room.
    for (const auto& source : sfxSources) {
        if (source && !source->isPlaying()) return source.get();
    }
    return nullptr;
}

void SoundManager::PlaySFX(const std::string& clipName) {
    engine::AudioSource* source = FreeSfxSource();
    if (!source) return;
    ClipPtr clip = FindClip(sfxAudioClipList, clipName);
    if (!clip) return;  // unknown effects are silent by design: no log
    source->SetLoop(false);
    AudioSourceExtention::Play(*source, clip, 1, false, 1);
}

// Takes the clip itself, so it need not be in sfxAudioClipList.
void SoundManager::PlaySFXClip_InSoundManager(const ClipPtr& clip) {
    engine::AudioSource* source = FreeSfxSource();
    if (!source || !clip) return;
    source->SetLoop(false);
    AudioSourceExtention::Play(*source, clip, 1, false, 1);
}

void SoundManager::PlayJingle(const std::string& clipName, std::function<void()> compCallback) {
    ClipPtr clip = FindClip(sfxAudioClipList, clipName);
    if (!clip) {
        LogNoClip(clipName);
        return;
    }
    if (!audioSource_Jingle) return;
    // The caller's callback first, then the handle is emptied, unless a later
    // jingle has taken the source meanwhile: its handle stays. The routine runs
    // on this component, so `this` outlives it.
    int jingle = ++jingleCount_;
    auto completion = [this, jingle, compCallback = std::move(compCallback)] {
        if (compCallback) compCallback();
        if (jingle == jingleCount_) jinglePlayCompCallbackRoutine = Routine();
    };
    jinglePlayCompCallbackRoutine = StartRoutine(AudioSourceExtention::PlayWithCompleteCallback(
        audioSource_Jingle, clip, 1, std::move(completion)));
}

void SoundManager::PlayBGM(const std::string& clipName) {
    PlayBGMWithFade(clipName, 0.1f);
}

void SoundManager::PlayBGMWithFade(const std::string& clipName, float fadeTime) {
    // Looked up before anything is stopped, so an unknown name leaves the current music and its
    // fades as they were.
    ClipPtr clip = FindClip(bgmAudioClipList, clipName);
    if (!clip) {
        LogNoClip(clipName);
        return;
    }
    engine::AudioSource* free = nullptr;
    for (const auto& source : bgmAudioSources) {
        if (source && !source->isPlaying()) {
            free = source.get();
            break;
        }
    }
    // A fade left running would work against the new ones: an old fade-out would go on lowering
    // the source that is about to take the new music.
    StopFadeRoutine();
    if (!free) {
        // Both still sound (a change during a cross-fade): the quieter one is
        // cut, where a cut is least heard, and takes the new music; the other fades out.
        for (const auto& source : bgmAudioSources) {
            // The first source found seeds the comparison. With volumes 0.3 and 0.7, the one at
            // 0.3 is cut and the other fades out.
            if (source && (!free || source->volume() < free->volume())) free = source.get();
        }
        if (!free) return;
        // Stopped before the loop below, which would otherwise take it for the music to fade out.
        free->Stop();
    }
    // Runs before the fade-in starts, while the chosen source is still idle and cannot be picked
    // here. With two sources at most one is left playing, hence the break.
    for (const auto& source : bgmAudioSources) {
        if (source && source->isPlaying()) {
            AddFadeRoutineListAndStart(AudioSourceExtention::StopWithFadeout(source, fadeTime));
            break;
        }
    }
    AddFadeRoutineListAndStart(
        AudioSourceExtention::PlayWithFadeIn(free, clip, 1, fadeTime, false));
}

void SoundManager::StopBGM() {
    StopBGMWithFade(0.1f);
}

void SoundManager::StopBGMWithFade(float fadeTime) {
    // Ends a fade-in under way, which would raise the volume against the fade-out.
    StopFadeRoutine();
    // No break here: during a cross-fade both sources sound and both must fade.
    for (const auto& source : bgmAudioSources) {
        if (source && source->isPlaying()) {
            AddFadeRoutineListAndStart(AudioSourceExtention::StopWithFadeout(source, fadeTime));
        }
    }
}

// Applies the authored settings without looking at the saved switches; the pause is set even when
// there is no mixer.
void SoundManager::SetVolume() {
    if (AudioMixerManager* mixer = AudioMixerMgr()) {
        mixer->BgmVolumeByLiner(volume.BGM);
        mixer->SfxVolumeByLiner(volume.SFX);
    }
    AudioListenerPause(volume.Mute);
}

void SoundManager::SetVolumeByConfig() {
    AudioMixerManager* mixer = AudioMixerMgr();
    if (!mixer) return;
    // Switched off, the group goes to the silent floor but its sources play on, so switching it on
    // again brings the music back without a restart.
    mixer->BgmVolumeByLiner(SaveDataManager::GetOnBGM() ? volume.BGM : 0);
    mixer->SfxVolumeByLiner(SaveDataManager::GetOnSFX() ? volume.SFX : 0);
}

void SoundManager::AudioListenerPause(bool value) {
    AudioListener::SetPause(value);
}

void SoundManager::StopFadeRoutine() {
    // The sources themselves are not touched: each keeps playing at the level its fade had
    // reached. Fades that ended by themselves stay listed until this call.
    for (const Routine& routine : fadeRoutineList) StopRoutine(routine);
    fadeRoutineList.clear();
}

void SoundManager::AddFadeRoutineListAndStart(Routine routine) {
    // The handle is copied into the list before the next line moves it away.
    fadeRoutineList.push_back(routine);
    StartRoutine(std::move(routine));
}

void SoundManager::Describe(ClassBuilder<SoundManager>& c) {
    using PlayJingleByName = void (SoundManager::*)(const std::string&);
    // PlayJingle is overloaded; the cast picks the form that takes just a name.
    c.Field("volume", &SoundManager::volume)
        .Field("sfxAudioClipList", &SoundManager::sfxAudioClipList)
        .Field("bgmAudioClipList", &SoundManager::bgmAudioClipList)
        .Method("PlaySFX", &SoundManager::PlaySFX)
        .Method("PlayJingle", static_cast<PlayJingleByName>(&SoundManager::PlayJingle))
        .Method("PlayBGM", &SoundManager::PlayBGM)
        .Method("StopBGM", &SoundManager::StopBGM)
        .Method("StopBGMWithFade", &SoundManager::StopBGMWithFade)
        .Method("SetVolume", &SoundManager::SetVolume)
        .Method("SetVolumeByConfig", &SoundManager::SetVolumeByConfig)
        .Method("AudioListenerPause", &SoundManager::AudioListenerPause)
        .Method("StopFadeRoutine", &SoundManager::StopFadeRoutine);
}

POMKI_REGISTER(SoundManager);

}  // namespace pomki
