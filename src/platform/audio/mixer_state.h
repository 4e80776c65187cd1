#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_group.h"

namespace pomki {

// What the mixer knows of one source. Written by the game thread and read by
// the audio thread, always under MixerState::mutex.
struct Voice {
    ClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioGroup group = AudioGroup::Master;
    bool playing = false;
    double position = 0.0;  // in clip frames
    // Gain the last mixed block ended on, so a volume change ramps instead of
    // stepping (a fade moves once per frame); negative right after Play.
    float lastGain = -1.0f;
};

// The mixer's state, shared by the mixer and its sources so that neither has
// to outlive the other. Only the game thread adds or removes voices and
// replaces clips, so the audio thread never frees memory.
struct MixerState {
    explicit MixerState(int rate) : outputRate(rate) {}

    std::mutex mutex;
    const int outputRate;
    std::array<float, kAudioGroupCount> decibels{};  // 0 dB each
    bool paused = false;
    double pendingFrames = 0.0;  // output frames of game time not yet whole
    std::vector<Voice*> voices;  // in creation order, which fixes the mixing order

    // The recorder's copy of what is mixed (interleaved stereo), taken by the game thread.
    bool capturing = false;
    std::vector<float> captured;
    double capturePendingFrames = 0.0;  // silence owed to the copy while paused
};

}  // namespace pomki
