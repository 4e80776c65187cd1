#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "platform/recorder/mp4_encoder.h"

namespace pomki::test {

// A small movie made by the recorder's own encoder: `frames` pictures of 64 x 64 at 60 per
// second, each one flat colour given by `colour(i)` (r, g, b), and a quiet tone as its sound.
inline bool MakeTestMovie(const std::filesystem::path& file, int frames,
                          const std::function<uint32_t(int)>& colour, bool sound = true) {
    av_log_set_level(AV_LOG_ERROR);  // the encoder's statistics
    Mp4Settings settings;
    settings.width = 64;
    settings.height = 64;
    std::string error;
    auto encoder = Mp4Encoder::Open(file, settings, &error);
    if (!encoder) return false;
    std::vector<uint8_t> rgba(64 * 64 * 4);
    std::vector<float> tone(2 * settings.sampleRate / 60);
    for (int i = 0; i < frames; ++i) {
        const uint32_t c = colour(i);
        for (size_t p = 0; p < rgba.size(); p += 4) {
            rgba[p] = static_cast<uint8_t>(c >> 16);
            rgba[p + 1] = static_cast<uint8_t>(c >> 8);
            rgba[p + 2] = static_cast<uint8_t>(c);
            rgba[p + 3] = 255;
        }
        if (!encoder->AddVideo(rgba.data(), 64, 64, 64 * 4, i, &error)) return false;
        if (sound) {
            for (size_t s = 0; s < tone.size(); s += 2) {
                const double t =
                    (static_cast<double>(i) * tone.size() / 2 + s / 2.0) / settings.sampleRate;
                tone[s] = tone[s + 1] = static_cast<float>(0.3 * std::sin(2 * M_PI * 440 * t));
            }
            if (!encoder->AddAudio(tone.data(), static_cast<int>(tone.size() / 2), &error))
                return false;
        }
    }
    return encoder->Finish(&error);
}

}  // namespace pomki::test
