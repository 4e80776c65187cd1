/*
 * Pins down the mixer's named decibel parameters through SetFloat and GetFloat, with no sound
 * mixed. Rules that hold for each known name run once per name; a separate suite covers names that
 * must be refused. Both calls report by their return value whether they took effect, and GetFloat
 * writes its result through the second argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/audio_mixer.h"

namespace pomki {
namespace {

class MixerParameter : public ::testing::TestWithParam<const char*> {};

TEST_P(MixerParameter, StartsAtZeroDecibelsAndRoundTrips) {
    AudioMixer mixer;
    // Seeded away from 0 so that a GetFloat that returned true without writing would be caught.
    float value = 123.0f;
    ASSERT_TRUE(mixer.GetFloat(GetParam(), value));
    EXPECT_EQ(value, 0.0f);

    for (float db : {-6.0206f, -20.0f, -96.0f, 0.0f, 6.0f}) {
        ASSERT_TRUE(mixer.SetFloat(GetParam(), db));
        ASSERT_TRUE(mixer.GetFloat(GetParam(), value));
        // Compared exactly: the decibels must come back as given, not as a value converted to a
        // gain and back.
        EXPECT_EQ(value, db);
    }
}

// Values out of range are accepted and clamped, so SetFloat still returns true, even for minus
// infinity.
TEST_P(MixerParameter, KeepsWithinTheFloorAndCeiling) {
    AudioMixer mixer;
    float value = 0.0f;
    ASSERT_TRUE(mixer.SetFloat(GetParam(), -200.0f));
    mixer.GetFloat(GetParam(), value);
    EXPECT_EQ(value, AudioMixer::kMinDecibels);
    ASSERT_TRUE(mixer.SetFloat(GetParam(), -INFINITY));  // 20·log10(0)
    mixer.GetFloat(GetParam(), value);
    EXPECT_EQ(value, -96.0f);
    ASSERT_TRUE(mixer.SetFloat(GetParam(), 300.0f));
    mixer.GetFloat(GetParam(), value);
    EXPECT_EQ(value, AudioMixer::kMaxDecibels);
}

TEST_P(MixerParameter, IgnoresNotANumber) {
    AudioMixer mixer;
    mixer.SetFloat(GetParam(), -12.0f);
    // NaN compares false with both limits, so a plain clamp would let it through; it has to be
    // refused, leaving the earlier -12.
    EXPECT_FALSE(mixer.SetFloat(GetParam(), NAN));
    float value = 0.0f;
    mixer.GetFloat(GetParam(), value);
    EXPECT_EQ(value, -12.0f);
}

INSTANTIATE_TEST_SUITE_P(Groups, MixerParameter,
                         ::testing::Values("MasterVolume", "BGMVolume", "SFXVolume"));

TEST(MixerParameters, AreIndependentOfEachOther) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", -1.0f);
    mixer.SetFloat("BGMVolume", -2.0f);
    mixer.SetFloat("SFXVolume", -3.0f);
    float master = 0, bgm = 0, sfx = 0;
    mixer.GetFloat("MasterVolume", master);
    mixer.GetFloat("BGMVolume", bgm);
    mixer.GetFloat("SFXVolume", sfx);
    EXPECT_EQ(master, -1.0f);
    EXPECT_EQ(bgm, -2.0f);
    EXPECT_EQ(sfx, -3.0f);
}

class UnknownParameter : public ::testing::TestWithParam<const char*> {};

TEST_P(UnknownParameter, IsRefusedAndChangesNothing) {
    AudioMixer mixer;
    float value = 42.0f;
    EXPECT_FALSE(mixer.SetFloat(GetParam(), -10.0f));
    EXPECT_FALSE(mixer.GetFloat(GetParam(), value));
    // A refused read leaves the caller's variable as it was.
    EXPECT_EQ(value, 42.0f);
    for (const char* known : {"MasterVolume", "BGMVolume", "SFXVolume"}) {
        mixer.GetFloat(known, value);
        EXPECT_EQ(value, 0.0f) << known;
    }
}

// Near misses in case, ending, trailing space and prefix: only the full, exact name may match.
INSTANTIATE_TEST_SUITE_P(Names, UnknownParameter,
                         ::testing::Values("", "Master", "mastervolume", "MusicVolume",
                                           "SFXVolume ", "BGMVolume2"));

}  // namespace
}  // namespace pomki
