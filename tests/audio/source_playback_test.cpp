/*
 * Drives single sources through play, stop, pause, loop, seek and clip changes, with the mixer
 * clocked by game time. Tests call AdvanceFrames to move the mixer in 1/60 s steps, then read
 * isPlaying and time from the source. Nothing moves between those steps, so the frame on which a
 * sound ends can be stated exactly. Positions are seconds within the clip, so pitch scales how
 * fast they grow.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "audio/test_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace pomki {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;

void AdvanceFrames(AudioMixer& mixer, int frames) {
    for (int i = 0; i < frames; ++i) mixer.Advance(kFrameTime);
}

struct EndCase {
    const char* label;
    double clipSeconds;
    int clipRate;
    float pitch;
    // The clip lasts clipSeconds / pitch * 60 frames. 1.0 s at pitch 2 takes 30, so 29 is the last
    // one playing; 0.51 s takes 30.6, so it still plays after 30 and ends during the 31st.
    int lastPlayingFrame;  // after this many 1/60 s frames still playing, not after one more
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.label;
}

class SourceEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(SourceEnd, StopsOnceItsLengthHasPlayed) {
    const EndCase& c = GetParam();
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(c.clipSeconds, c.clipRate));
    source.SetPitch(c.pitch);
    source.Play();

    AdvanceFrames(mixer, c.lastPlayingFrame);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), c.lastPlayingFrame * kFrameTime * c.pitch, 1e-9);

    mixer.Advance(kFrameTime);
    EXPECT_FALSE(source.isPlaying());
    // Running out rewinds the source just as Stop does, so time drops to 0 instead of resting at
    // the clip's length.
    EXPECT_EQ(source.time(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Clips, SourceEnd,
                         ::testing::Values(EndCase{"one_second", 1.0, 48000, 1.0f, 59},
                                           EndCase{"one_second_pitch_2", 1.0, 48000, 2.0f, 29},
                                           EndCase{"half_second_pitch_half", 0.5, 48000, 0.5f, 59},
                                           EndCase{"one_second_at_22k", 1.0, 22050, 1.0f, 59},
                                           EndCase{"between_frames", 0.51, 44100, 1.0f, 30}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Source, LoopingKeepsPlayingAndWraps) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(0.5));
    source.SetLoop(true);
    source.Play();

    AdvanceFrames(mixer, 45);  // 0.75 s: once round and half of the way again

    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25, 1e-9);
}

TEST(Source, StopRewindsAndPlayStartsAgainFromTheStart) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(1.0));
    source.Play();
    AdvanceFrames(mixer, 30);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    // A stopped source must stay at 0 while the mixer's clock runs on.
    AdvanceFrames(mixer, 10);
    EXPECT_EQ(source.time(), 0.0);

    source.Play();
    // Had Play resumed at 0.5 s, the sound would have ended after 30 of these frames.
    AdvanceFrames(mixer, 59);
    EXPECT_TRUE(source.isPlaying());  // the whole second again, not what was left
}

TEST(Source, PauseHoldsThePositionForTheNextPlay) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(1.0));
    source.Play();
    AdvanceFrames(mixer, 30);

    source.Pause();
    AdvanceFrames(mixer, 100);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-9);

    source.Play();
    // Half of the second is left, which is 30 frames: still playing after 29, ended by the next.
    AdvanceFrames(mixer, 29);
    EXPECT_TRUE(source.isPlaying());
    mixer.Advance(kFrameTime);
    EXPECT_FALSE(source.isPlaying());
}

TEST(Source, GlobalPauseHoldsEverySourceWhilePlaying) {
    AudioMixer mixer;
    AudioSource music(mixer, AudioGroup::Bgm);
    AudioSource effect(mixer, AudioGroup::Sfx);
    music.SetClip(SineClip(4.0));
    music.SetLoop(true);
    effect.SetClip(SineClip(0.2));
    music.Play();
    effect.Play();
    AdvanceFrames(mixer, 6);

    mixer.SetPaused(true);
    // Ten seconds, far beyond the 0.1 s the effect has left, so any leak of time through the pause
    // would end it.
    AdvanceFrames(mixer, 600);
    // Filled with ones so that the zeros checked below must have been written by Mix.
    std::vector<float> out(2 * 4800, 1.0f);
    mixer.Mix(out);

    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(effect.isPlaying());  // still taken: the game must not reuse it
    EXPECT_NEAR(music.time(), 0.1, 1e-9);
    EXPECT_NEAR(effect.time(), 0.1, 1e-9);
    for (float s : out) ASSERT_EQ(s, 0.0f);

    mixer.SetPaused(false);
    // Six more frames bring the effect from 0.1 s to its full 0.2 s, where it ends, while the
    // looping music plays on.
    AdvanceFrames(mixer, 6);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_NEAR(music.time(), 0.2, 1e-9);
}

TEST(Source, StartedDuringThePauseWaitsForIt) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(1.0));
    mixer.SetPaused(true);
    source.Play();
    // Two seconds, twice the clip's length: the source counts as playing, yet its position waits
    // for the pause to end.
    AdvanceFrames(mixer, 120);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST(Source, ANewClipStopsAndRewinds) {
    AudioMixer mixer;
    AudioSource source(mixer);
    // Kept in a variable so that the very same clip can be set again below.
    ClipPtr first = SineClip(1.0);
    source.SetClip(first);
    source.Play();
    AdvanceFrames(mixer, 12);

    source.SetClip(first);  // the same clip changes nothing
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, 1e-9);

    source.SetClip(SineClip(2.0));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST(Source, WithoutAClipNeverPlays) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // With no clip there is no length to seek within, so the position stays at 0.
    source.SetTime(0.5);
    EXPECT_EQ(source.time(), 0.0);
}

TEST(Source, SetTimeStartsPlayThereAndKeepsWithinTheClip) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(1.0));

    source.SetTime(0.75);
    source.Play();
    // From 0.75 s a quarter of a second remains, which is 15 frames. Play therefore keeps a
    // position set beforehand and does not rewind.
    AdvanceFrames(mixer, 14);
    EXPECT_TRUE(source.isPlaying());
    mixer.Advance(kFrameTime);
    EXPECT_FALSE(source.isPlaying());

    source.SetTime(-3.0);
    EXPECT_EQ(source.time(), 0.0);
    // Without looping the position is clamped to the clip, and its very end is allowed. With
    // looping it wraps instead: 2.25 s is two full rounds and 0.25 s.
    source.SetTime(9.0);
    EXPECT_EQ(source.time(), 1.0);
    source.SetLoop(true);
    source.SetTime(2.25);
    EXPECT_NEAR(source.time(), 0.25, 1e-9);
}

TEST(Source, KeepsVolumeAndPitchInRange) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_EQ(source.volume(), 0.0f);
    // Negative pitch becomes 0 and so does not play backwards.
    source.SetPitch(-1.0f);
    EXPECT_EQ(source.pitch(), 0.0f);
    source.SetPitch(100.0f);
    EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
}

TEST(Source, OutlivingItsMixerStaysUsable) {
    auto mixer = std::make_unique<AudioMixer>();
    AudioSource source(*mixer);
    source.SetClip(SineClip(1.0));
    source.Play();
    // The mixer goes while the source is still playing on it. The calls below, and the source's
    // own destructor at the end of the test, must work without it.
    mixer.reset();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace pomki
