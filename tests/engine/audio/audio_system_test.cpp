/*
 * Checks the clock that moves audio sources along. Tones are started in a world with an audio
 * system, whole frames are run, and each source's position is compared with the number of frames
 * at 1/60 s. The tests cover the time scale, the frame in which a source starts, and the global
 * pause, which holds all sources at once.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_test_world.h"
#include "platform/core/time.h"
#include "platform/engine_audio/audio_listener.h"
#include "platform/engine_audio/audio_source.h"

namespace pomki::test {
namespace {

class AudioSystemTest : public AudioWorldTest {
  protected:
    // The source is already playing on return, but its time stays 0 until a frame is run.
    engine::AudioSource* PlayTone(const char* name, double seconds) {
        auto* source = world_->CreateObject(name)->AddComponent<engine::AudioSource>();
        source->SetClip(ToneClip(name, seconds));
        source->Play();
        return source;
    }
};

class AudioClockTest : public AudioSystemTest, public ::testing::WithParamInterface<float> {};

// Sound runs on unscaled frame time: a slowed or stopped game does not hold it.
TEST_P(AudioClockTest, SourcesMoveByUnscaledFrameTime) {
    Time::SetTimeScale(GetParam());
    engine::AudioSource* source = PlayTone("Tone", 0.5);
    // One frame short of the clip's 30, so the next single frame must end it.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29.0 / 60.0, 1e-6);
    Frames(1);
    EXPECT_FALSE(source->isPlaying()) << "half a second is 30 frames at any time scale";
    EXPECT_EQ(source->time(), 0.0);
}

// At scale 0 a source that followed game time would never move, let alone end.
INSTANTIATE_TEST_SUITE_P(TimeScales, AudioClockTest, ::testing::Values(1.0f, 0.5f, 0.0f));

TEST_F(AudioSystemTest, ASourceStartedInAFrameCountsFromTheNextFrame) {
    Frames(1);
    engine::AudioSource* source = PlayTone("Tone", 1.0);
    EXPECT_EQ(source->time(), 0.0);
    Frames(1);
    EXPECT_NEAR(source->time(), 1.0 / 60.0, 1e-6) << "one frame of audio per frame, not more";
}

TEST_F(AudioSystemTest, GlobalPauseHoldsEverySourceAndSilencesTheMix) {
    engine::AudioSource* a = PlayTone("A", 1.0);
    engine::AudioSource* b = PlayTone("B", 1.0);
    Frames(6);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // Half a second that must not count: both sources stay at the 0.1 s reached by the first six
    // frames.
    Frames(30);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NEAR(a->time(), 0.1, 1e-6);
    // MixedPeak mixes two blocks, which would move playing sources on; hence the second look at
    // the time.
    EXPECT_EQ(MixedPeak(), 0.0f);
    EXPECT_NEAR(a->time(), 0.1, 1e-6) << "mixing while paused moves nothing";

    AudioListener::SetPause(false);
    EXPECT_FALSE(AudioListener::pause());
    Frames(6);
    EXPECT_NEAR(a->time(), 0.2, 1e-6);
    EXPECT_NEAR(b->time(), 0.2, 1e-6);
}

}  // namespace
}  // namespace pomki::test
