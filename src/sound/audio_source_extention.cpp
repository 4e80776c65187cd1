/*
 * Plays clips and moves a source's volume over time in coroutines that wait for the next frame
 * between steps. The completion and fade-in routines start their clip through Play, while the
 * fade-out works on whatever is sounding. Both fades read the level back from the source at each
 * step, so a fade-out begun in the middle of a fade-in goes on from the level reached.
 */
#include "sound/audio_source_extention.h"

#include <algorithm>
#include <random>

#include "platform/core/time.h"

namespace pomki {
namespace {

// Seeded, so that a run replays the same start positions.
std::mt19937& StartTimeRandom() {
    // One generator serves all sources, so a start position depends on how many were drawn before
    // it.
    static std::mt19937 random(20240517u);
    return random;
}

}  // namespace

void AudioSourceExtention::Play(engine::AudioSource& source, const ClipPtr& clip, float volume,
                                bool isRandomStartTime, float pitch) {
    if (!clip) return;
    source.SetClip(clip);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    if (isRandomStartTime) {
        // A clip shorter than 0.01 s would give a negative end; it starts at 0 instead.
        double last = std::max(0.0, clip->length() - 0.01);
        source.SetTime(std::uniform_real_distribution<double>(0.0, last)(StartTimeRandom()));
    }
    source.Play();
}

Routine AudioSourceExtention::PlayWithCompleteCallback(Ref<engine::AudioSource> source,
                                                       ClipPtr clip, float volume,
                                                       std::function<void()> compCallback) {
    if (!clip) co_return;
    if (source) Play(*source, clip, volume, false, 1);
    // Summed in double: 120 frames of 1/60 s must reach a 2 s clip, not fall short of it.
    double timer = 0;
    const double length = clip->length();
    while (timer < length) {
        timer += Time::deltaTime();
        co_await NextFrame();
    }
    if (compCallback) compCallback();
}

Routine AudioSourceExtention::PlayWithFadeIn(Ref<engine::AudioSource> source, ClipPtr clip,
                                             float targetVolume, float fadeTime,
                                             bool isRandomStartTime) {
    if (targetVolume <= 0 || !source) co_return;
    // Volumes stop at 1, so a higher target would never be reached.
    targetVolume = std::min(targetVolume, 1.0f);
    Play(*source, clip, 0, isRandomStartTime, 1);
    if (fadeTime <= 0) {
        source->SetVolume(targetVolume);
        co_return;
    }
    // The source is tested again after each wait, since it may be destroyed between frames.
    while (source && source->volume() < targetVolume) {
        // For a target of 0.5 in 0.1 s, a 1/60 s frame adds about 0.083: six frames.
        float step = Time::deltaTime() / fadeTime * targetVolume;
        source->SetVolume(std::min(targetVolume, source->volume() + step));
        co_await NextFrame();
    }
}

Routine AudioSourceExtention::StopWithFadeout(Ref<engine::AudioSource> source, float fadeTime) {
    if (!source || !source->isPlaying()) co_return;
    if (fadeTime <= 0) {
        source->SetVolume(0);
        source->Stop();
        co_return;
    }
    while (source) {
        if (!(source->volume() > 0)) {
            source->Stop();
            co_return;
        }
        // Not scaled by the starting level: from 0.5 with a fadeTime of 1 s, silence comes after
        // about 0.5 s.
        source->SetVolume(source->volume() - Time::deltaTime() / fadeTime);
        co_await NextFrame();
    }
}

}  // namespace pomki
