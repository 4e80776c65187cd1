#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/engine_audio/audio_clip_field.h"
#include "platform/engine_audio/audio_mixer_group.h"

namespace pomki {

class AudioSource;  // the mixer's voice (platform/audio/audio_source.h)

// The scene-side front of the audio service lives in its own namespace
// because the mixer's voice already has the name; both are "audio sources".
namespace engine {

// A component that plays a clip through the world's mixer: clip, volume,
// pitch, loop, output group, Play / Pause / Stop, isPlaying and the play
// position. Its settings live on the component, so it can be authored, read
// and set anywhere; the voice that sounds is made when it wakes in a world
// that has an audio system. Without one it never plays, and that is all.
//
// Play() on a playing source starts it over, unless the position was set
// since (a random start position set just before Play() is kept). Disabling
// the component stops it; with playOnAwake it starts again when enabled.
// PlayOneShot() sounds a clip once over whatever the source plays, each call
// on a voice of its own, so quick repeats overlap instead of cutting off.
class AudioSource : public Component {
    POMKI_COMPONENT(AudioSource, Component)
  public:
    AudioSource();
    ~AudioSource() override;

    bool playOnAwake = true;

    ClipPtr clip() const { return clip_; }
    void SetClip(ClipPtr clip);  // a different clip stops the source
    float volume() const { return volume_; }
    void SetVolume(float volume);  // kept within 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    AudioMixerGroup outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup group);

    void Play();
    void Pause();  // keeps the position for the next Play()
    void Stop();   // back to the start
    bool isPlaying() const;
    // Plays `clip` once from its start at the source's volume x `volumeScale`,
    // pitch and group, beside the source's own clip and earlier one-shots.
    // Neither clip() nor isPlaying() change; Stop() and disabling end it too.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1);
    // One-shots still sounding.
    int oneShotsPlaying() const;
    // Authored "isPlaying: true" means play once awake (as playOnAwake); on a
    // live source true plays and false stops.
    void SetPlaying(bool playing);

    // Seconds into the clip; only a live source has a position (0 otherwise).
    double time() const;
    void SetTime(double seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ClassBuilder<AudioSource>& c);

  private:
    void PushSettings();

    std::unique_ptr<pomki::AudioSource> voice_;
    std::vector<std::unique_ptr<pomki::AudioSource>> oneShots_;  // finished ones reused
    ClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    AudioMixerGroup group_;
    bool cued_ = false;  // the position was set since the last Play()
};

}  // namespace engine
}  // namespace pomki
