/*
 * Checks that the mixer's capture copy equals the sound it plays, whether Mix pulls buffers as a
 * device would or Advance moves game time. Each test turns capture on before mixing, then drains
 * the copy with TakeCaptured, which replaces the caller's vector with what has gathered since the
 * last call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/test_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace pomki {
namespace {

// The recorder's copy of the mix, under either clock.

TEST(MixCapture, TheDeviceClockCopiesExactlyWhatItPlays) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(1.0, 48000, 440.0, 0.5f));
    source.Play();
    mixer.SetCapture(true);
    std::vector<float> played(2 * 1024), captured;
    mixer.Mix(played);
    mixer.TakeCaptured(captured);
    EXPECT_EQ(captured, played);
    // The vector still holds the first copy, so finding it empty shows that a second take clears
    // it and has nothing to add.
    mixer.TakeCaptured(captured);
    EXPECT_TRUE(captured.empty()) << "handed over once";
}

TEST(MixCapture, GameTimeMixesWhatTheDeviceWouldAndMovesSourcesTheSame) {
    // Two mixers, the same clip: one played by the device clock, one advanced by game time
    // with the copy on. The sound and the positions agree.
    AudioMixer device, gameTime;
    AudioSource a(device), b(gameTime);
    ClipPtr clip = SineClip(1.0, 44100, 440.0, 0.5f);
    a.SetClip(clip);
    b.SetClip(clip);
    a.Play();
    b.Play();
    gameTime.SetCapture(true);
    // 1/60 s at 48 kHz is 800 frames, or 1600 interleaved floats, so one Mix of this buffer covers
    // the same time as one Advance.
    std::vector<float> played(2 * 800), captured, all;
    for (int frame = 0; frame < 30; ++frame) {
        device.Mix(played);
        gameTime.Advance(1.0 / 60.0);
        gameTime.TakeCaptured(captured);
        ASSERT_EQ(captured.size(), played.size()) << "frame " << frame;
        for (size_t i = 0; i < played.size(); ++i) ASSERT_FLOAT_EQ(captured[i], played[i]);
    }
    EXPECT_DOUBLE_EQ(a.time(), b.time());
}

TEST(MixCapture, PausedSoundIsRecordedAsSilenceOfTheSameLength) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(1.0));
    source.Play();
    mixer.SetCapture(true);
    mixer.SetPaused(true);
    std::vector<float> captured;
    for (int i = 0; i < 6; ++i) mixer.Advance(1.0 / 60.0);
    mixer.TakeCaptured(captured);
    // Six steps of 1/60 s make 0.1 s: 4800 frames at 48 kHz with two floats each.
    ASSERT_EQ(captured.size(), 2u * 4800);
    for (float x : captured) ASSERT_EQ(x, 0.0f);
    mixer.SetCapture(false);
    mixer.SetPaused(false);
    mixer.Advance(1.0 / 60.0);
    mixer.TakeCaptured(captured);
    EXPECT_TRUE(captured.empty()) << "nothing is kept once the copy is off";
}

}  // namespace
}  // namespace pomki
