#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pomki {

// A clip of `seconds` of a sine; stereo clips carry the same wave on both sides.
inline ClipPtr SineClip(double seconds, int rate = 48000, double hz = 1000.0,
                        float amplitude = 1.0f, int channels = 1) {
    auto frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<float> samples;
    samples.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        float s = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(s);
    }
    return std::make_shared<const AudioClip>("sine", rate, channels, std::move(samples));
}

}  // namespace pomki
