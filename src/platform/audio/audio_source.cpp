/*
 * Gives game code a handle on one mixer voice. The constructor registers the voice in the shared
 * mixer state and the destructor takes it out; in between, setters and getters lock that state's
 * mutex, because the mixer reads and moves the same voice while it mixes. Playback itself happens
 * in the mixer, which also ends a one-shot.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/mixer_state.h"

namespace pomki {

// The mixer keeps a raw pointer, so the voice lives on the heap at a fixed address. Its group is
// set before it joins the list, where mixing can first see it.
AudioSource::AudioSource(AudioMixer& mixer, AudioGroup group)
    : state_(mixer.state_), voice_(std::make_unique<Voice>()) {
    voice_->group = group;
    std::lock_guard lock(state_->mutex);
    state_->voices.push_back(voice_.get());
}

// The voice leaves the list under the lock before the member that owns it is destroyed, so a mix
// never meets a dangling pointer.
AudioSource::~AudioSource() {
    std::lock_guard lock(state_->mutex);
    std::erase(state_->voices, voice_.get());
}

void AudioSource::SetClip(ClipPtr clip) {
    ClipPtr previous;  // released after the lock: freeing a long clip takes a while
    std::lock_guard lock(state_->mutex);
    if (clip == voice_->clip) return;
    previous = std::move(voice_->clip);
    voice_->clip = std::move(clip);
    voice_->playing = false;
    voice_->position = 0.0;
}

ClipPtr AudioSource::clip() const {
    std::lock_guard lock(state_->mutex);
    return voice_->clip;
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    std::lock_guard lock(state_->mutex);
    voice_->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::volume() const {
    std::lock_guard lock(state_->mutex);
    return voice_->volume;
}

// Pitch 0 is allowed: the voice then holds its position but still counts as playing.
void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    std::lock_guard lock(state_->mutex);
    voice_->pitch = std::clamp(pitch, 0.0f, kMaxPitch);
}

float AudioSource::pitch() const {
    std::lock_guard lock(state_->mutex);
    return voice_->pitch;
}

void AudioSource::SetLoop(bool loop) {
    std::lock_guard lock(state_->mutex);
    voice_->loop = loop;
}

bool AudioSource::loop() const {
    std::lock_guard lock(state_->mutex);
    return voice_->loop;
}

void AudioSource::SetGroup(AudioGroup group) {
    std::lock_guard lock(state_->mutex);
    voice_->group = group;
}

AudioGroup AudioSource::group() const {
    std::lock_guard lock(state_->mutex);
    return voice_->group;
}

// Calling this on a voice that is already playing neither rewinds it nor resets its gain ramp.
void AudioSource::Play() {
    std::lock_guard lock(state_->mutex);
    if (!voice_->clip) return;
    if (!voice_->playing) voice_->lastGain = -1.0f;  // a fresh start takes its gain at once
    voice_->playing = true;
}

void AudioSource::Pause() {
    std::lock_guard lock(state_->mutex);
    voice_->playing = false;
}

void AudioSource::Stop() {
    std::lock_guard lock(state_->mutex);
    voice_->playing = false;
    voice_->position = 0.0;
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(state_->mutex);
    return voice_->playing;
}

double AudioSource::time() const {
    std::lock_guard lock(state_->mutex);
    if (!voice_->clip) return 0.0;
    return voice_->position / voice_->clip->sampleRate();
}

void AudioSource::SetTime(double seconds) {
    if (std::isnan(seconds)) return;
    std::lock_guard lock(state_->mutex);
    if (!voice_->clip) return;
    double frames = static_cast<double>(voice_->clip->frames());
    double position = seconds * voice_->clip->sampleRate();
    if (voice_->loop) {
        // fmod keeps the sign of its input, so a negative time needs one clip length added. In a
        // looping clip of 96000 frames at 48 kHz, -0.5 s becomes -24000, then 72000.
        position = std::fmod(position, frames);
        if (position < 0.0) position += frames;
    } else {
        // The end itself is a valid position; a playing one-shot set there stops at the mixer's
        // next move.
        position = std::clamp(position, 0.0, frames);
    }
    voice_->position = position;
}

}  // namespace pomki
