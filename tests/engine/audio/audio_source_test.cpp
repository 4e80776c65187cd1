/*
 * Tests the audio source component: playing, pausing, stopping, seeking, its settings, its mixer
 * group and its one-shots. Sources are either made in code with a steady tone or loaded from the
 * Clips scene, then moved on by running whole world frames of 1/60 s. Results are read from the
 * source's own state and from the peak of what the mixer puts out, so both the bookkeeping and the
 * sound are checked. The last fixture runs the component in a world that has no audio system.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_test_world.h"
#include "platform/engine_audio/audio_listener.h"
#include "platform/engine_audio/audio_source.h"

namespace pomki::test {
namespace {

class AudioSourceTest : public AudioWorldTest {
  protected:
    // The content folder is for the tests that load the Clips scene; tones from Make need no file.
    AudioSourceTest() : AudioWorldTest(SoundTestContent()) {}
    // Names both the object and its clip. The tone has ToneClip's default level, so a source at
    // full volume peaks at 0.5.
    engine::AudioSource* Make(const char* name, double seconds) {
        auto* source = world_->CreateObject(name)->AddComponent<engine::AudioSource>();
        source->SetClip(ToneClip(name, seconds));
        return source;
    }
};

TEST_F(AudioSourceTest, PlayOnAPlayingSourceStartsOverUnlessThePositionWasJustSet) {
    engine::AudioSource* source = Make("Tone", 2.0);
    source->Play();
    // Moves the source to 0.5 s, so that a time of 0 after the second Play can only mean it
    // started over.
    Frames(30);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);

    Frames(30);
    // Play keeps this position though the source is already playing; without the SetTime it would
    // go back to 0, as above.
    source->SetTime(1.25);
    source->Play();
    EXPECT_DOUBLE_EQ(source->time(), 1.25) << "a start position set before Play is kept";
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopRewinds) {
    engine::AudioSource* source = Make("Tone", 2.0);
    source->Play();
    Frames(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // These frames must add nothing: 12 frames before the pause make 0.2 s, and 0.2 s it stays.
    Frames(12);
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    source->Play();
    // Six more frames add 0.1 s to the 0.2 s kept by the pause.
    Frames(6);
    EXPECT_NEAR(source->time(), 0.3, 1e-6) << "resumed where it was paused";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, AuthoredSourceWakesWithItsSettingsAndPlaysOnAwake) {
    ASSERT_TRUE(world_->LoadSceneNow("Clips"));
    auto* player = world_->Find("Player")->GetComponent<engine::AudioSource>();
    auto* first = world_->Find("First")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(first->isPlaying()) << "playOnAwake: false";
    EXPECT_EQ(player->volume(), 0.5f);
    Frames(45);  // past the 0.5 s clip's end: it loops
    EXPECT_TRUE(player->isPlaying());
    // 45 frames are 0.75 s; less one round of 0.5 s, that leaves 0.25 s.
    EXPECT_NEAR(player->time(), 0.25, 1e-6);
    EXPECT_EQ(player->outputAudioMixerGroup(), AudioMixerGroup(AudioGroup::Bgm));
    // The authored volume and group are what the mixer plays.
    EXPECT_NEAR(MixedPeak(), 0.5f * 0.5f, 0.01f);  // a 0.5 sine at volume 0.5
    mixer().SetFloat("BGMVolume", AudioMixer::kMinDecibels);
    EXPECT_EQ(MixedPeak(), 0.0f);
}

struct RoutingCase {
    // Empty leaves the source without a group; such a source still follows the master volume but
    // no group's.
    std::optional<AudioGroup> group;
    const char* silenced;  // the parameter set to the floor
    bool silent;
};

class AudioSourceRouting : public AudioSourceTest,
                           public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(AudioSourceRouting, AGroupsVolumeReachesOnlyItsSources) {
    const RoutingCase& c = GetParam();
    engine::AudioSource* source = Make("Tone", 2.0);
    if (c.group) source->SetOutputAudioMixerGroup(AudioMixerGroup(*c.group));
    source->Play();
    // Asserted so that a row expecting sound cannot pass merely because the mixer refused the
    // parameter.
    ASSERT_TRUE(mixer().SetFloat(c.silenced, AudioMixer::kMinDecibels));
    if (c.silent) {
        EXPECT_EQ(MixedPeak(), 0.0f);
    } else {
        EXPECT_NEAR(MixedPeak(), 0.5f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, AudioSourceRouting,
                         ::testing::Values(RoutingCase{AudioGroup::Bgm, "BGMVolume", true},
                                           RoutingCase{AudioGroup::Bgm, "SFXVolume", false},
                                           RoutingCase{AudioGroup::Sfx, "SFXVolume", true},
                                           RoutingCase{AudioGroup::Sfx, "MasterVolume", true},
                                           RoutingCase{std::nullopt, "MasterVolume", true},
                                           RoutingCase{std::nullopt, "BGMVolume", false}));

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    ASSERT_TRUE(world_->LoadSceneNow("Clips"));
    GameObject* object = world_->Find("Player");
    auto* player = object->GetComponent<engine::AudioSource>();
    // Gets the player off its start, so the 0.0 below shows that enabling began the clip again and
    // did not resume it.
    Frames(10);
    object->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0);
    player->SetEnabled(false);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioSourceTest, SettingsKeepWithinTheirRanges) {
    engine::AudioSource* source = Make("Tone", 1.0);
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-0.2f);
    EXPECT_EQ(source->volume(), 0.0f) << "a fade that overshoots lands on silence";
    // A negative pitch is held at 0, so the clip does not run backwards.
    source->SetPitch(-1.0f);
    EXPECT_EQ(source->pitch(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapBesideTheSourcesOwnClipAndEndByThemselves) {
    engine::AudioSource* source = Make("Loop", 2.0);
    source->SetVolume(0.5f);
    ClipPtr swallow = ToneClip("swallow", 0.25, 0.4f);
    source->PlayOneShot(swallow);
    Frames(3);
    // Three frames after the first, so the 0.25 s clips end at 0.25 s and 0.30 s.
    source->PlayOneShot(swallow);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's own playing";
    EXPECT_EQ(source->clip()->name(), "Loop");
    EXPECT_NEAR(MixedPeak(), 2 * 0.4f * 0.5f, 1e-4f) << "two at the source's volume, summed";
    Frames(15);  // 0.3 s: the first has ended, the second (0.05 s later) too
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_EQ(MixedPeak(), 0.0f);

    source->Play();
    source->PlayOneShot(swallow, 0.5f);
    // The source's clip gives 0.5 x 0.5 = 0.25. The one-shot is scaled by its own 0.5 and by the
    // source's volume, 0.4 x 0.5 x 0.5 = 0.1, so the sum is 0.35.
    EXPECT_NEAR(MixedPeak(), 0.5f * 0.5f + 0.4f * 0.5f * 0.5f, 1e-4f);
    source->Stop();
    EXPECT_EQ(source->oneShotsPlaying(), 0) << "Stop ends the one-shots too";
    source->SetEnabled(false);
    source->PlayOneShot(swallow);
    EXPECT_EQ(source->oneShotsPlaying(), 0) << "a disabled source plays nothing";
}

// Tests of other modules run worlds without audio: a source there is inert.
class AudioSourceWithoutSystemTest : public WorldTest {};

TEST_F(AudioSourceWithoutSystemTest, KeepsItsSettingsAndNeverPlays) {
    auto* source = world_->CreateObject("Tone")->AddComponent<engine::AudioSource>();
    ClipPtr clip = ToneClip("tone", 1.0);
    source->SetClip(clip);
    source->SetVolume(0.25f);
    source->SetLoop(true);
    source->Play();
    // Has no effect without a system: the time read below is still 0, while clip, volume and loop
    // are remembered.
    source->SetTime(0.5);
    Frames(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(source->clip(), clip);
    EXPECT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop());
    // The global pause does not take hold either when there is no audio system to carry it.
    AudioListener::SetPause(true);
    EXPECT_FALSE(AudioListener::pause());
    // Takes the component through its teardown with no system to turn to; getting past this line
    // is the check.
    GameObject::DestroyImmediate(source->gameObject());
}

}  // namespace
}  // namespace pomki::test
