#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_test_world.h"
#include "platform/core/time.h"
#include "platform/engine_audio/audio_source.h"
#include "sound/audio_source_extention.h"

namespace pomki::test {
namespace {

class SourceRoutineTest : public AudioWorldTest {
  protected:
    SourceRoutineTest() {
        source_ = world_->CreateObject("Speaker")->AddComponent<engine::AudioSource>();
        Frames(1);  // routines below start between frames, after a frame of 1/60 s
    }
    // The routines run on the source's own component, as on any owner.
    Routine Start(Routine routine) { return source_->StartRoutine(std::move(routine)); }

    engine::AudioSource* source_ = nullptr;
    ClipPtr clip_ = ToneClip("clip", 2.0);
};

class FadeIn : public SourceRoutineTest, public ::testing::WithParamInterface<float> {};

// 0.1 s at 60 frames per second: six rises of a sixth of the target (a
// seventh when rounding leaves it just short), the last one clamped.
TEST_P(FadeIn, RisesLinearlyToTheTargetInFadeTime) {
    const float target = GetParam();
    Routine fade = Start(AudioSourceExtention::PlayWithFadeIn(source_, clip_, target, 0.1f, false));
    ASSERT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->clip(), clip_);
    std::vector<float> volumes{source_->volume()};
    while (!fade.finished() && volumes.size() < 20) {
        Frames(1);
        volumes.push_back(source_->volume());
    }
    ASSERT_TRUE(fade.finished());
    EXPECT_NEAR(volumes.front(), target / 6, 1e-6f) << "the first rise is in the starting frame";
    EXPECT_EQ(volumes.back(), target);
    size_t rises = 0;
    while (volumes[rises] < target) ++rises;
    ++rises;  // the rise that reached the target
    EXPECT_GE(rises, 6u);
    EXPECT_LE(rises, 7u);
    for (size_t i = 1; i < rises; ++i) {
        EXPECT_GT(volumes[i], volumes[i - 1]);
        EXPECT_LE(volumes[i] - volumes[i - 1], target / 6 + 1e-6f);
    }
    EXPECT_TRUE(source_->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Targets, FadeIn, ::testing::Values(1.0f, 0.5f));

TEST_F(SourceRoutineTest, FadeInToSilencePlaysNothing) {
    Routine fade = Start(AudioSourceExtention::PlayWithFadeIn(source_, clip_, 0, 0.1f, false));
    EXPECT_TRUE(fade.finished());
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_FALSE(source_->clip());
}

TEST_F(SourceRoutineTest, FadeOutFromHalfVolumeIsSilentInHalfTheFadeTime) {
    AudioSourceExtention::Play(*source_, clip_, 0.5f, false, 1);
    Routine fade = Start(AudioSourceExtention::StopWithFadeout(source_, 0.1f));
    EXPECT_NEAR(source_->volume(), 0.5f - 1.0f / 6, 1e-6f) << "one volume unit per fade time";
    int silentAt = source_->volume() == 0 ? 0 : -1;
    int frame = 0;
    while (source_->isPlaying() && frame < 20) {
        Frames(1);
        ++frame;
        if (silentAt < 0 && source_->volume() == 0) silentAt = frame;
    }
    // Three falls of a sixth (a fourth if rounding leaves a trace of volume).
    EXPECT_GE(silentAt, 2);
    EXPECT_LE(silentAt, 3);
    EXPECT_EQ(frame, silentAt + 1) << "stopped in the frame after it fell silent";
    EXPECT_TRUE(fade.finished());
}

TEST_F(SourceRoutineTest, FadeOutOfASilentSourceEndsAtOnceAndKeepsItsVolume) {
    source_->SetClip(clip_);
    source_->SetVolume(0.7f);
    Routine fade = Start(AudioSourceExtention::StopWithFadeout(source_, 0.1f));
    EXPECT_TRUE(fade.finished());
    EXPECT_EQ(source_->volume(), 0.7f);
}

struct CallbackCase {
    float timeScale;
    int frames;  // after which the callback comes; 0: never
};

class CompleteCallback : public SourceRoutineTest,
                         public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CompleteCallback, ComesOnceTheClipsLengthOfScaledTimeHasPassed) {
    const CallbackCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Frames(1);  // so that the starting frame is a scaled one too
    int calls = 0;
    Start(AudioSourceExtention::PlayWithCompleteCallback(source_, clip_, 0.8f, [&] { ++calls; }));
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->volume(), 0.8f);
    if (c.frames == 0) {
        Frames(600);
        EXPECT_EQ(calls, 0);
        return;
    }
    Frames(c.frames - 1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

// A 2-second clip: 120 frames at full speed, 240 at half, never when stopped.
INSTANTIATE_TEST_SUITE_P(TimeScales, CompleteCallback,
                         ::testing::Values(CallbackCase{1.0f, 120}, CallbackCase{0.5f, 240},
                                           CallbackCase{0.0f, 0}));

TEST_F(SourceRoutineTest, RandomStartLandsWithinTheClip) {
    std::vector<double> starts;
    for (int i = 0; i < 20; ++i) {
        AudioSourceExtention::Play(*source_, clip_, 1, true, 1);
        ASSERT_TRUE(source_->isPlaying());
        starts.push_back(source_->time());
        EXPECT_GE(starts.back(), 0.0);
        EXPECT_LE(starts.back(), clip_->length() - 0.01);
    }
    EXPECT_NE(starts.front(), starts.back());
}

TEST_F(SourceRoutineTest, PlayWithoutAClipLeavesTheSourceAsItWas) {
    source_->SetVolume(0.3f);
    AudioSourceExtention::Play(*source_, nullptr, 1, false, 2);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->volume(), 0.3f);
    EXPECT_EQ(source_->pitch(), 1.0f);
}

}  // namespace
}  // namespace pomki::test
