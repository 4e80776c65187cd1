#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "audio/test_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Snapshot {
    bool playing;
    double time;
    bool operator==(const Snapshot&) const = default;
};

// The same three sources on any mixer: a one-shot at pitch 1.5 from a 44.1 kHz
// clip, a looping 22.05 kHz clip and a one-shot started late.
struct Scene {
    explicit Scene(AudioMixer& mixer) : shot(mixer), loop(mixer, AudioGroup::Bgm), late(mixer) {
        shot.SetClip(SineClip(0.7, 44100));
        shot.SetPitch(1.5f);
        shot.Play();
        loop.SetClip(SineClip(0.3, 22050));
        loop.SetLoop(true);
        loop.Play();
        late.SetClip(SineClip(0.25, 48000));
    }
    void OnFrame(int frame) {
        if (frame == 20) late.Play();
    }
    std::vector<Snapshot> State() const {
        return {{shot.isPlaying(), shot.time()},
                {loop.isPlaying(), loop.time()},
                {late.isPlaying(), late.time()}};
    }
    AudioSource shot, loop, late;
};

TEST(DeviceLessClock, FollowsGameTimeFrameForFrame) {
    AudioMixer mixer;
    Scene scene(mixer);
    for (int frame = 1; frame <= 90; ++frame) {
        scene.OnFrame(frame - 1);
        mixer.Advance(kFrame);
        double t = frame * kFrame;
        // 0.7 s at pitch 1.5 lasts 0.4666… s: playing through frame 28, ended at 29.
        bool shotPlaying = t * 1.5 < 0.7;
        ASSERT_EQ(scene.shot.isPlaying(), shotPlaying) << "frame " << frame;
        ASSERT_NEAR(scene.shot.time(), shotPlaying ? t * 1.5 : 0.0, 1e-9) << "frame " << frame;
        ASSERT_TRUE(scene.loop.isPlaying());
        ASSERT_NEAR(scene.loop.time(), std::fmod(t, 0.3), 1e-9) << "frame " << frame;
        double lateT = (frame - 20) * kFrame;  // started before frame 21
        bool latePlaying = frame > 20 && lateT < 0.25 - 1e-12;
        ASSERT_EQ(scene.late.isPlaying(), latePlaying) << "frame " << frame;
    }
}

TEST(DeviceLessClock, MatchesTheDeviceClockExactly) {
    AudioMixer byGameTime, byDevice;
    Scene a(byGameTime), b(byDevice);
    std::vector<float> buffer(2 * 800);  // a device pulling 1/60 s at a time
    for (int frame = 0; frame < 90; ++frame) {
        a.OnFrame(frame);
        b.OnFrame(frame);
        byGameTime.Advance(kFrame);
        byDevice.Mix(buffer);
        ASSERT_EQ(a.State(), b.State()) << "frame " << frame;
    }
}

TEST(DeviceLessClock, CarriesFractionsOfAnOutputFrame) {
    // At 44.1 kHz a 1/60 s frame is 735 output frames; at 1/7 s, 6300. Odd
    // steps must add up without drift over a long run.
    AudioMixer mixer(44100);
    AudioSource source(mixer);
    source.SetClip(SineClip(100.0, 44100));
    source.Play();
    for (int i = 0; i < 7 * 60; ++i) mixer.Advance(1.0 / 7.0);
    EXPECT_NEAR(source.time(), 60.0, 1e-9);

    for (int i = 0; i < 100; ++i) mixer.Advance(1.0 / 44100.0 / 4);  // quarter frames
    EXPECT_NEAR(source.time(), 60.0 + 25.0 / 44100, 1e-9);
}

TEST(DeviceLessClock, IgnoresNonPositiveSteps) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.SetClip(SineClip(1.0));
    source.Play();
    mixer.Advance(0.0);
    mixer.Advance(-1.0);
    mixer.Advance(NAN);
    EXPECT_EQ(source.time(), 0.0);
}

TEST(AudioOutput, HeadlessRunsOnGameTimeWithOneLogLine) {
    LogCapture log;
    AudioMixer mixer;
    AudioOutput output(mixer, /*headless=*/true);
    EXPECT_FALSE(output.hasDevice());
    EXPECT_EQ(log.lines().size(), 1u);

    AudioSource source(mixer);
    source.SetClip(SineClip(1.0));
    source.Play();
    for (int i = 0; i < 30; ++i) output.Update(kFrame);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
}

TEST(AudioOutput, WithoutAWorkingDeviceLogsOnceAndRunsOnGameTime) {
    // An audio driver that does not exist makes SDL fail the way a machine
    // without sound hardware does.
    ::setenv("SDL_AUDIODRIVER", "pomki_no_such_driver", 1);
    LogCapture log;
    AudioMixer mixer;
    {
        AudioOutput output(mixer, /*headless=*/false);
        EXPECT_FALSE(output.hasDevice());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("audio")) << log.lines()[0].text;

        AudioSource source(mixer);
        source.SetClip(SineClip(1.0));
        source.Play();
        for (int i = 0; i < 60; ++i) output.Update(kFrame);
        EXPECT_FALSE(source.isPlaying());
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pomki
