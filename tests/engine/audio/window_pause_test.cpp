/*
 * Checks what happens to time, sound and input when the window loses focus or is minimised. Events
 * reach the world through an input script fed frame by frame, or directly through WindowEvents,
 * and the tests compare game time, physics steps and music position before and after. The window's
 * pause is kept apart from the game's own settings: time scale and global audio pause must come
 * through unchanged.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_test_world.h"
#include "platform/core/time.h"
#include "platform/engine_audio/audio_listener.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/input/input_script.h"
#include "platform/input/window_events.h"

namespace pomki::test {
namespace {

// The window going out of focus, through the runner's scripted events: the game stands still
// and the music holds its place until the window comes back.
class WindowPauseTest : public AudioWorldTest {
  protected:
    // Ten seconds is longer than any of these tests runs, so positions can be subtracted without
    // the loop wrapping in between.
    engine::AudioSource* PlayMusic() {
        auto* music = world_->CreateObject("Music")->AddComponent<engine::AudioSource>();
        music->SetClip(ToneClip("Music", 10));
        music->SetLoop(true);
        music->Play();
        return music;
    }
    // Feeds the script before each frame, so an event takes effect in the frame it is numbered
    // for.
    void Play(InputScript& script, int frames) {
        for (int i = 0; i < frames; ++i) {
            script.Feed(*world_);
            Frames(1);
        }
    }
};

TEST_F(WindowPauseTest, FocusLostHoldsTimeAndMusicUntilItComesBack) {
    engine::AudioSource* music = PlayMusic();
    Time::SetTimeScale(0.5f);
    // The three Play calls cover frames 1 to 10, 11 to 40 and 41 to 52, so each event falls on the
    // first frame of a stretch.
    InputScript script = InputScript::Parse("11 focus-lost\n41 focus-gained\n", "focus.txt");
    Play(script, 10);
    const double timeBefore = Time::time();
    const double musicBefore = music->time();
    const int64_t stepsBefore = world_->physicsStepCount();

    Play(script, 30);
    EXPECT_TRUE(world_->window().suspended());
    EXPECT_EQ(Time::time(), timeBefore) << "no game time passes while the player is away";
    EXPECT_EQ(world_->physicsStepCount(), stepsBefore);
    EXPECT_EQ(music->time(), musicBefore) << "the music holds its place";
    EXPECT_TRUE(music->isPlaying()) << "paused, not stopped";
    EXPECT_EQ(MixedPeak(), 0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the game's own scale is kept";
    EXPECT_FALSE(AudioListener::pause()) << "the game did not ask for a pause";

    Play(script, 12);
    EXPECT_FALSE(world_->window().suspended());
    // Twelve frames at scale 0.5 make 0.1 s of game time, while the music, which ignores the
    // scale, moves 0.2 s.
    EXPECT_NEAR(Time::time() - timeBefore, 12 * 0.5 / 60.0, 1e-9) << "on at the game's scale";
    EXPECT_NEAR(music->time() - musicBefore, 12 / 60.0, 1e-6);
    EXPECT_GT(MixedPeak(), 0.0f);
}

TEST_F(WindowPauseTest, TheGamesOwnPauseOutlastsTheWindowsReturn) {
    engine::AudioSource* music = PlayMusic();
    Frames(5);
    AudioListener::SetPause(true);
    WindowEvents::FocusLost(*world_);
    // Held by both pauses; the five frames after the focus returns are held by the game's alone,
    // so the music stays at 5/60 s.
    Frames(5);
    WindowEvents::FocusGained(*world_);
    Frames(5);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_NEAR(music->time(), 5 / 60.0, 1e-6) << "the game paused the sound itself";
    EXPECT_EQ(MixedPeak(), 0.0f);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_NEAR(music->time(), 6 / 60.0, 1e-6);
}

TEST_F(WindowPauseTest, MinimisedPausesUntilRestoredEvenWithTheFocus) {
    Frames(1);
    const double before = Time::time();
    WindowEvents::Minimised(*world_, true);
    Frames(3);
    // Focus and minimising are tracked separately: gaining focus does not undo the minimising.
    WindowEvents::FocusGained(*world_);
    Frames(3);
    EXPECT_EQ(Time::time(), before) << "a minimised window shows nothing to play";
    WindowEvents::Minimised(*world_, false);
    Frames(3);
    // Of the nine frames since the first reading, only the last three count.
    EXPECT_NEAR(Time::time() - before, 3 / 60.0, 1e-9);
}

TEST_F(WindowPauseTest, AFingerHeldWhenTheFocusGoesIsLifted) {
    world_->input().PointerDown({100, 200});
    Frames(1);
    // No frame runs between this move and the loss of focus, yet the release must carry the new
    // position, 120.
    world_->input().PointerMove({120, 210});
    WindowEvents::FocusLost(*world_);
    EXPECT_FALSE(world_->input().pointerHeld());
    EXPECT_TRUE(world_->input().pointerReleasedThisFrame()) << "the game hears the release";
    EXPECT_FLOAT_EQ(world_->input().pointerPosition().x, 120);
    // Ends the frame of the release, so the flag checked next could only come from the second
    // FocusLost.
    Frames(1);
    WindowEvents::FocusLost(*world_);
    EXPECT_FALSE(world_->input().pointerReleasedThisFrame()) << "nothing held, nothing lifted";
}

}  // namespace
}  // namespace pomki::test
