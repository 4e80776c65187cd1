#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_group.h"

namespace pomki {

class AudioMixer;
struct MixerState;
struct Voice;

// One voice of the mixer: plays a clip at a volume and pitch into a group.
//
// Play() starts from time(); a source that is stopped, or whose clip has
// played to its end, is back at time 0, while Pause() keeps the position for
// the next Play(). A non-looping clip stops being played once its length has
// passed, which at pitch p takes length / p seconds; a looping clip wraps.
// isPlaying() is true from Play() until Stop(), Pause() or the end, also
// while the mixer's global pause holds it.
//
// Game thread only (the mixer guards what the audio thread reads).
class AudioSource {
  public:
    explicit AudioSource(AudioMixer& mixer, AudioGroup group = AudioGroup::Master);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A different clip stops the source and rewinds it; the same clip changes nothing.
    void SetClip(ClipPtr clip);
    ClipPtr clip() const;

    void SetVolume(float volume);  // kept within 0..1
    float volume() const;
    void SetPitch(float pitch);  // playback rate, kept within 0..kMaxPitch
    float pitch() const;
    void SetLoop(bool loop);
    bool loop() const;
    void SetGroup(AudioGroup group);
    AudioGroup group() const;

    void Play();  // without a clip, nothing happens
    void Pause();
    void Stop();
    bool isPlaying() const;

    // Play position in seconds of the clip. Setting it keeps within 0..length
    // (a looping clip wraps); without a clip it stays 0.
    double time() const;
    void SetTime(double seconds);

    static constexpr float kMaxPitch = 8.0f;

  private:
    std::shared_ptr<MixerState> state_;
    std::unique_ptr<Voice> voice_;
};

}  // namespace pomki
