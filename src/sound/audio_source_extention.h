#pragma once

#include <functional>

#include "platform/audio/audio_clip.h"
#include "platform/core/routine.h"
#include "platform/core/tracked.h"
#include "platform/engine_audio/audio_source.h"

namespace pomki {

// Playing a clip on an audio source, and the three timed routines the sound
// manager runs on its sources. The routines are started by their caller and
// step once per frame by the frame's scaled delta time, starting in the frame
// they are started in; a source destroyed meanwhile ends them quietly.
class AudioSourceExtention {
  public:
    // Sets clip, volume and pitch and plays at once (a random position when
    // asked: 0 to the clip's length less 0.01 s). Without a clip, nothing.
    static void Play(engine::AudioSource& source, const ClipPtr& clip, float volume,
                     bool isRandomStartTime, float pitch);

    // Plays, then calls compCallback once the clip's length of scaled time has
    // passed, whatever the source does meanwhile. Without a clip it ends
    // without calling back.
    static Routine PlayWithCompleteCallback(Ref<engine::AudioSource> source, ClipPtr clip,
                                            float volume, std::function<void()> compCallback);

    // Plays from silence and raises the volume linearly to targetVolume in
    // fadeTime. A target of 0 or less plays nothing.
    static Routine PlayWithFadeIn(Ref<engine::AudioSource> source, ClipPtr clip, float targetVolume,
                                  float fadeTime, bool isRandomStartTime);

    // Lowers the volume by one full unit per fadeTime and stops the source in
    // the frame after it reaches 0. A source that is not playing is left alone.
    static Routine StopWithFadeout(Ref<engine::AudioSource> source, float fadeTime);
};

}  // namespace pomki
