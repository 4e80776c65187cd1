#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_group.h"

namespace pomki {

struct MixerState;

// Mixes every playing source into stereo float at a fixed output rate.
//
// Each group's volume is an exposed parameter in decibels (see audio_group.h
// for the names), 0 dB by default, kept within kMinDecibels..kMaxDecibels. The
// floor, −96 dB, is silence: it is what the game sets for a volume of 0.
//
// Two clocks can drive it, never both: Advance() by game time when there is no
// device (headless, or none opens), or Mix() from the audio device. Sources
// move, loop and end identically under either, so game code sees the same
// positions and "is playing" with or without sound.
//
// Thread-safe: the device calls Mix() on its own thread while the game thread
// sets parameters and sources; each call holds the lock only briefly.
class AudioMixer {
  public:
    static constexpr int kDefaultOutputRate = 48000;
    static constexpr float kMinDecibels = -96.0f;
    static constexpr float kMaxDecibels = 20.0f;

    explicit AudioMixer(int outputRate = kDefaultOutputRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int outputRate() const;

    // By exposed parameter name ("MasterVolume", "BGMVolume", "SFXVolume").
    // False, and nothing changes, for an unknown name (or a NaN value).
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // The global pause: output is silent and every source holds its position;
    // sources may still be started, stopped and set meanwhile.
    void SetPaused(bool paused);
    bool paused() const;

    // Device-less clock: moves every playing source on by `seconds` (unscaled
    // game time). Fractions of an output frame carry over to the next call,
    // so 60 calls of 1/60 s move exactly one second of frames.
    void Advance(double seconds);

    // Device clock: writes the next stereo.size() / 2 interleaved frames,
    // clamped to -1..1, and moves the sources on by that many frames.
    void Mix(std::span<float> stereo);

    // A copy of everything mixed from now on, for the gameplay recorder: under the device
    // clock what the device plays, under game time the same sound mixed as Advance moves the
    // sources (which it does exactly as before: the copy changes no position). Silence while
    // paused. TakeCaptured hands over what was mixed since the last call; at most
    // kMaxCapturedSeconds wait, older sound is dropped.
    static constexpr double kMaxCapturedSeconds = 5.0;
    void SetCapture(bool on);
    void TakeCaptured(std::vector<float>& stereo);

  private:
    friend class AudioSource;
    std::shared_ptr<MixerState> state_;
};

}  // namespace pomki
