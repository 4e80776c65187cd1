#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/tracked.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/graphics/texture2d.h"

namespace pomki {

class VideoDecodeWorker;

// Plays a movie file into a texture, its sound through an AudioSource: the URL source,
// Prepare, isPrepared, Play, isPlaying, the output texture. A worker thread of the player's
// own (VideoDecodeWorker) opens the file and decodes ahead; the main thread only takes the
// picture due and hands it to the texture (no copy), so a frame of playback costs it little.
//
// Time: the movie runs on unscaled game time from Play (a paused game still shows it).
// Headless the player waits for its worker whenever the picture or outcome it needs is not in
// yet, so the same run shows the same pictures at the same frames; with a window it never
// waits and shows the newest picture that is in. A Prepare is answered at the first Update
// after it. A file that cannot be played is logged once and never becomes prepared.
//
// A new `url` (or ClearClip) drops the movie before: it stops, and its pictures and sound go.
class VideoPlayer : public Component {
    POMKI_COMPONENT(VideoPlayer, Component)
  public:
    enum class Source { VideoClip, Url };
    enum class AudioOutputMode { None, AudioSource };

    VideoPlayer();
    ~VideoPlayer() override;

    bool playOnAwake = true;  // with a url: prepare and play when first active
    Source source = Source::VideoClip;
    std::string url;  // a plain path or a "file://" address
    AudioOutputMode audioOutputMode = AudioOutputMode::AudioSource;
    Ref<engine::AudioSource> targetAudioSource;

    void SetTargetAudioSource(engine::AudioSource* target) { targetAudioSource = target; }
    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();
    // Ends playback and lets the movie go (prepare again to replay); the texture keeps the
    // last picture.
    void Stop();
    bool isPlaying() const { return playing_; }
    // The picture the movie shows; made when prepared (black until the first picture).
    const TextureRef& texture() const { return texture_; }
    // Forgets the movie: stopped, no url, no texture, no sound.
    void ClearClip();
    double time() const { return clock_; }  // seconds since Play
    double length() const { return length_; }
    const std::string& lastError() const { return error_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ClassBuilder<VideoPlayer>& c);

  private:
    bool WaitsForWorker() const;
    void Open();
    void TakeOutcome(bool wait);
    void ShowDue();
    void StopSound();

    std::unique_ptr<VideoDecodeWorker> worker_;
    std::string opened_;  // the url the worker was given
    bool preparing_ = false;
    bool prepared_ = false;
    bool failed_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    double clock_ = 0;
    double length_ = 0;
    TextureRef texture_;
    ClipPtr sound_;
    std::string error_;
};

}  // namespace pomki
