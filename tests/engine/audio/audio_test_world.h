#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine_audio/audio_system.h"
#include "support/world_fixture.h"

namespace pomki::test {

// A clip of `seconds` at a steady level: 8 kHz mono keeps long clips small,
// and a level that never changes makes a mixed frame easy to read.
inline ClipPtr ToneClip(std::string name, double seconds, float level = 0.5f) {
    constexpr int kRate = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate + 0.5), level);
    return std::make_shared<const AudioClip>(std::move(name), kRate, 1, std::move(samples));
}

// The small content folder of the sound tests (tests/data/sound).
inline std::filesystem::path SoundTestContent() {
    return std::filesystem::path(POMKI_TEST_DATA_DIR) / "sound";
}

// A world with an audio system on the device-less clock, as a headless run has.
class AudioWorldTest : public WorldTest {
  protected:
    explicit AudioWorldTest(std::filesystem::path content = {}) : WorldTest(std::move(content)) {
        audio_ = world_->AddSystem(std::make_unique<AudioSystem>(*world_, true));
    }
    // The world goes first: its components still reach the audio system while they go.

    AudioMixer& mixer() { return audio_->mixer(); }
    float Decibels(const char* parameter) {
        float db = 0;
        EXPECT_TRUE(mixer().GetFloat(parameter, db)) << parameter;
        return db;
    }
    // The loudest sample the mixer makes now. Two blocks are mixed, the first
    // absorbing the ramp of a volume just changed; mixing moves the sources on.
    float MixedPeak() {
        std::vector<float> block(2 * 960);
        mixer().Mix(block);
        mixer().Mix(block);
        float peak = 0;
        for (float x : block) peak = std::max(peak, std::abs(x));
        return peak;
    }

    AudioSystem* audio_ = nullptr;  // owned by the world
};

}  // namespace pomki::test
