/*
 * Keeps the authored settings on the component and mirrors them into a mixer voice once one
 * exists. Setters store the value first and pass it on if there is a voice; Awake() makes the
 * voice and pushes the stored settings, so values set earlier are not lost. One-shots run on
 * separate voices, made on demand and reused once idle, and take their settings when started.
 */
#include "platform/engine_audio/audio_source.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine_audio/audio_system.h"

namespace pomki::engine {

// Defined here, where the mixer voice is a complete type, as the unique_ptr members need to
// destroy it.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(ClipPtr clip) {
    clip_ = std::move(clip);
    if (voice_) voice_->SetClip(clip_);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would pass NaN through, so it is dropped and the old volume stays.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) voice_->SetVolume(volume_);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    pitch_ = std::clamp(pitch, 0.0f, pomki::AudioSource::kMaxPitch);
    if (voice_) voice_->SetPitch(pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->SetLoop(loop_);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) {
    group_ = group;
    if (voice_) voice_->SetGroup(group_.group().value_or(AudioGroup::Master));
}

void AudioSource::Play() {
    if (!voice_) return;
    // Playing at 12 s, a plain Play() rewinds to 0; after SetTime(5) the cue flag keeps 5 for this
    // one call.
    if (voice_->isPlaying() && !cued_) voice_->SetTime(0);
    cued_ = false;
    voice_->Play();
}

void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}

void AudioSource::Stop() {
    cued_ = false;
    if (voice_) voice_->Stop();
    for (auto& shot : oneShots_) shot->Stop();
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    if (!voice_ || !clip || !isActiveAndEnabled()) return;
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    pomki::AudioSource* shot = nullptr;
    // With no idle voice, shot stays null and the pool grows; three overlapping shots leave three
    // voices for later reuse.
    for (auto& s : oneShots_) {
        if (!s->isPlaying()) shot = s.get();
    }
    if (!shot) {
        oneShots_.push_back(std::make_unique<pomki::AudioSource>(audio->mixer()));
        shot = oneShots_.back().get();
    }
    shot->SetClip(clip);
    shot->SetTime(0);
    // The scale has no upper limit here: volume 0.5 with scale 3 passes 1.5 to the voice. A
    // negative or NaN scale gives 0.
    shot->SetVolume(volume_ * (std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f)));
    shot->SetPitch(pitch_);
    shot->SetLoop(false);
    shot->SetGroup(group_.group().value_or(AudioGroup::Master));
    shot->Play();
}

int AudioSource::oneShotsPlaying() const {
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [](const auto& s) { return s->isPlaying(); }));
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->isPlaying();
}

void AudioSource::SetPlaying(bool playing) {
    // Before the voice exists, a true value is kept as playOnAwake for OnEnable(); false leaves
    // playOnAwake unchanged.
    if (!voice_) {
        if (playing) playOnAwake = true;
        return;
    }
    if (playing) {
        Play();
    } else {
        Stop();
    }
}

double AudioSource::time() const {
    return voice_ ? voice_->time() : 0.0;
}

void AudioSource::SetTime(double seconds) {
    if (!voice_) return;
    voice_->SetTime(seconds);
    cued_ = true;
}

// Needs voice_ to be set; an empty group goes to Master.
void AudioSource::PushSettings() {
    voice_->SetClip(clip_);
    voice_->SetVolume(volume_);
    voice_->SetPitch(pitch_);
    voice_->SetLoop(loop_);
    voice_->SetGroup(group_.group().value_or(AudioGroup::Master));
}

void AudioSource::Awake() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    voice_ = std::make_unique<pomki::AudioSource>(audio->mixer());
    PushSettings();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Drops the voices built on the mixer; afterwards Play() and PlayOneShot() return early
    // because voice_ is null.
    oneShots_.clear();
    voice_.reset();
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup,
                  &AudioSource::SetOutputAudioMixerGroup)
        .Property("isPlaying", &AudioSource::isPlaying, &AudioSource::SetPlaying)
        .Property("time", &AudioSource::time, &AudioSource::SetTime)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("Stop", &AudioSource::Stop);
}

POMKI_REGISTER(AudioSource);

}  // namespace pomki::engine
