#pragma once

#include <vector>

namespace pomki {

// What a file decoder hands back before it becomes a clip.
struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
};

}  // namespace pomki
