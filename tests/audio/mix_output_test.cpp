/*
 * Mixes known signals into plain buffers and measures what comes out: level, pitch, sides,
 * clamping, the end of a clip and gain ramps. A test sets up a mixer, sources and clips, pulls
 * interleaved stereo floats through Mix, directly or by MixSeconds, then judges them with Rms,
 * Cycles or a peak scan. Playback position carries over between calls, so a second Mix on the same
 * mixer continues where the first ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "audio/test_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace pomki {
namespace {

struct Levels {
    double left = 0, right = 0;
};

// Needs at least one stereo frame, since the sums are divided by the frame count. Over whole
// cycles a sine of amplitude A gives A / √2.
Levels Rms(const std::vector<float>& stereo) {
    Levels l;
    size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        l.left += stereo[2 * i] * stereo[2 * i];
        l.right += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    l.left = std::sqrt(l.left / frames);
    l.right = std::sqrt(l.right / frames);
    return l;
}

// Upward zero crossings of the left channel: the tone's frequency × duration.
int Cycles(const std::vector<float>& stereo) {
    // The first frame has no predecessor, so a tone that starts there is not counted as a
    // crossing. 440 Hz for one second may thus give 439, which is why Resampling allows a
    // difference of one.
    int n = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) n += stereo[i - 2] < 0 && stereo[i] >= 0;
    return n;
}

std::vector<float> MixSeconds(AudioMixer& mixer, double seconds) {
    // The frame count is truncated before doubling, so the buffer always holds whole left and
    // right pairs: 0.5 s at 48 kHz is 24000 frames, 48000 floats.
    std::vector<float> out(2 * static_cast<size_t>(seconds * mixer.outputRate()));
    mixer.Mix(out);
    return out;
}

struct LevelCase {
    const char* label;
    float volume;
    AudioGroup group;
    float groupDb;
    float masterDb;
    double expectedGain;  // worked out by hand from the decibels
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.label;
}

class MixLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixLevel, SineComesOutAtVolumeTimesGroupGains) {
    const LevelCase& c = GetParam();
    AudioMixer mixer;
    mixer.SetFloat(VolumeParameterName(c.group), c.groupDb);
    // For the Master group the line above has already set this parameter. Setting it again would
    // replace groupDb with the case's masterDb of 0.
    if (c.group != AudioGroup::Master) mixer.SetFloat("MasterVolume", c.masterDb);
    AudioSource source(mixer, c.group);
    // The clip is longer than the second that is mixed, so no silence after its end lowers the
    // RMS. 1000 Hz also fits whole cycles into that second.
    source.SetClip(SineClip(2.0, 48000, 1000.0, 0.8f));
    source.SetVolume(c.volume);
    source.Play();

    Levels rms = Rms(MixSeconds(mixer, 1.0));

    // For bgm_minus_20_master_minus_6 the gain is 0.8 * 0.1 * 0.5 = 0.04, so about 0.566 * 0.04 =
    // 0.0226 is expected. The added 1e-7 gives the muted cases a tolerance, as a share of zero
    // would be zero.
    double expected = 0.8 / std::sqrt(2.0) * c.expectedGain;
    EXPECT_NEAR(rms.left, expected, expected * 0.005 + 1e-7);
    EXPECT_NEAR(rms.right, expected, expected * 0.005 + 1e-7);
}

// Gain is 10^(dB/20): -6.0206 gives 0.5, -12.0412 gives 0.25 and -20 gives 0.1. The floor is the
// exception: -96 dB would be about 0.000016 by the formula, but it must come out as silence.
INSTANTIATE_TEST_SUITE_P(
    Gains, MixLevel,
    ::testing::Values(
        LevelCase{"full", 1.0f, AudioGroup::Sfx, 0.0f, 0.0f, 1.0},
        LevelCase{"half_volume", 0.5f, AudioGroup::Sfx, 0.0f, 0.0f, 0.5},
        LevelCase{"sfx_minus_6", 1.0f, AudioGroup::Sfx, -6.0206f, 0.0f, 0.5},
        LevelCase{"bgm_minus_20_master_minus_6", 0.8f, AudioGroup::Bgm, -20.0f, -6.0206f,
                  0.8 * 0.1 * 0.5},
        LevelCase{"master_alone_minus_12", 1.0f, AudioGroup::Master, -12.0412f, 0.0f, 0.25},
        LevelCase{"bgm_at_floor", 1.0f, AudioGroup::Bgm, -96.0f, 0.0f, 0.0},
        LevelCase{"master_floor_mutes_sfx", 1.0f, AudioGroup::Sfx, 0.0f, -96.0f, 0.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Mix, MonoClipPlaysOnBothSidesAndStereoKeepsItsSides) {
    AudioMixer mixer;
    AudioSource mono(mixer);
    mono.SetClip(SineClip(1.0, 48000, 500.0, 0.5f, 1));
    mono.Play();
    Levels monoRms = Rms(MixSeconds(mixer, 0.5));
    EXPECT_NEAR(monoRms.left, 0.5 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(monoRms.right, monoRms.left, 1e-6);
    // Without this the mono tone would still sound on both sides and the right channel below could
    // not be exactly zero.
    mono.Stop();

    std::vector<float> leftOnly;
    for (int i = 0; i < 48000; ++i) {
        leftOnly.push_back(0.5f *
                           static_cast<float>(std::sin(2 * std::numbers::pi * 500 * i / 48000)));
        leftOnly.push_back(0.0f);
    }
    AudioSource stereo(mixer);
    stereo.SetClip(std::make_shared<const AudioClip>("left", 48000, 2, std::move(leftOnly)));
    stereo.Play();
    Levels stereoRms = Rms(MixSeconds(mixer, 0.5));
    EXPECT_NEAR(stereoRms.left, 0.5 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(stereoRms.right, 0.0);
}

struct RateCase {
    const char* label;
    int clipRate;
    float pitch;
    double clipHz;
    double heardHz;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.label;
}

class Resampling : public ::testing::TestWithParam<RateCase> {};

TEST_P(Resampling, KeepsLevelAndMovesPitch) {
    const RateCase& c = GetParam();
    AudioMixer mixer;
    AudioSource source(mixer);
    // Four seconds outlast the mixed second at the highest pitch used here, where pitch 2 consumes
    // two seconds of clip.
    source.SetClip(SineClip(4.0, c.clipRate, c.clipHz, 0.5f));
    source.SetPitch(c.pitch);
    source.Play();

    std::vector<float> out = MixSeconds(mixer, 1.0);

    EXPECT_NEAR(Cycles(out), c.heardHz, 1.0);
    // Linear interpolation loses a little of the top end; a few percent at most here.
    EXPECT_NEAR(Rms(out).left, 0.5 / std::sqrt(2.0), 0.5 / std::sqrt(2.0) * 0.03);
}

INSTANTIATE_TEST_SUITE_P(Rates, Resampling,
                         ::testing::Values(RateCase{"same_rate", 48000, 1.0f, 440.0, 440.0},
                                           RateCase{"from_44k", 44100, 1.0f, 440.0, 440.0},
                                           RateCase{"from_22k", 22050, 1.0f, 300.0, 300.0},
                                           RateCase{"pitch_2", 48000, 2.0f, 440.0, 880.0},
                                           RateCase{"pitch_half_from_44k", 44100, 0.5f, 600.0,
                                                    300.0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Mix, ClampsTheSumToFullScale) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", 6.0f);
    AudioSource a(mixer), b(mixer);
    // Equal tones started together peak together: 1 + 1 = 2, and +6 dB roughly doubles that to
    // 3.99, far past full scale before the clamp.
    a.SetClip(SineClip(1.0, 48000, 200.0, 1.0f));
    b.SetClip(SineClip(1.0, 48000, 200.0, 1.0f));
    a.Play();
    b.Play();

    std::vector<float> out = MixSeconds(mixer, 0.1);

    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    EXPECT_EQ(peak, 1.0f);
}

TEST(Mix, OneShotEndsInsideTheBufferWithSilenceAfter) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(0.01, 48000, 1000.0, 0.5f));  // 480 frames
    source.Play();

    std::vector<float> out(2 * 1024);
    mixer.Mix(out);

    EXPECT_FALSE(source.isPlaying());
    float before = 0, after = 0;
    for (size_t i = 0; i < 2 * 480; ++i) before = std::max(before, std::abs(out[i]));
    for (size_t i = 2 * 480; i < out.size(); ++i) after = std::max(after, std::abs(out[i]));
    EXPECT_GT(before, 0.45f);
    EXPECT_EQ(after, 0.0f);
}

TEST(Mix, VolumeChangeRampsInsteadOfStepping) {
    AudioMixer mixer;
    AudioSource source(mixer);
    std::vector<float> dc(48000, 0.5f);  // constant signal: the gain is the output
    source.SetClip(std::make_shared<const AudioClip>("dc", 48000, 1, std::move(dc)));
    source.Play();
    std::vector<float> out(2 * 800);
    mixer.Mix(out);
    ASSERT_FLOAT_EQ(out[0], 0.5f);  // a fresh start takes its volume at once

    source.SetVolume(0.0f);
    mixer.Mix(out);

    float largestStep = 0;
    for (size_t i = 2; i < out.size(); i += 2)
        largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
    // Falling from 0.5 in steps below 0.01 takes more than 50 frames, so a jump or a very short
    // fade fails. The last left sample must be zero, so the ramp also has to finish within these
    // 800 frames.
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
}

}  // namespace
}  // namespace pomki
