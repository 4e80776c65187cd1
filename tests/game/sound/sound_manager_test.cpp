/*
 * Exercises the sound manager over simulated frames of 1/60 second: its pool of sources, music
 * fades, effects, jingles, stored switches and the pause. Creating the manager builds the sources,
 * and its first frame applies the volumes and starts the music, which is why tests set volumes
 * between the two. Calls made afterwards act at once on the sources, while fades and jingle
 * callbacks run as routines that advance with the frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/sound/sound_test_world.h"
#include "platform/engine_audio/audio_listener.h"
#include "platform/log/log.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

TEST_F(SoundManagerTest, CreationMakesTheSourcePoolOnItsOwnObjectKeptAcrossLoads) {
    SoundManager* manager = MakeManager();
    // Being in the persistent scene is what keeps the manager and its sources alive when another
    // scene loads.
    EXPECT_EQ(manager->gameObject()->scene(), &world_->persistentScene());
    EXPECT_EQ(manager->AudioMixerMgr(), manager->GetComponent<AudioMixerManager>());

    // Jingle, the two music sources, then the ten effects, in that order.
    std::vector<engine::AudioSource*> made =
        manager->gameObject()->GetComponents<engine::AudioSource>();
    // One jingle source, two for music so that a cross-fade can sound both, and ten for effects.
    ASSERT_EQ(made.size(), 13u);
    ASSERT_EQ(manager->bgmAudioSources.size(), 2u);
    EXPECT_EQ(made[0], manager->audioSource_Jingle.get());
    EXPECT_EQ(made[1], manager->bgmAudioSources[0].get());
    EXPECT_EQ(made[2], manager->bgmAudioSources[1].get());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(made[3 + i], manager->sfxSources[i].get());
    for (size_t i = 0; i < made.size(); ++i) {
        // Positions 1 and 2 are the music sources. They loop and go to the music group; the jingle
        // at 0 shares the effects group, so the effects volume governs it too.
        const bool music = i == 1 || i == 2;
        EXPECT_EQ(made[i]->volume(), 1.0f);
        EXPECT_EQ(made[i]->loop(), music) << i;
        EXPECT_EQ(made[i]->outputAudioMixerGroup(),
                  AudioMixerGroup(music ? AudioGroup::Bgm : AudioGroup::Sfx))
            << i;
        EXPECT_FALSE(made[i]->playOnAwake);
        EXPECT_FALSE(made[i]->isPlaying());
    }
}

TEST_F(SoundManagerTest, StartSetsTheVolumesAndFadesLilacIn) {
    SoundManager* manager = MakeManager();
    // Set before the first frame, because that is when the manager pushes these values to the
    // mixer.
    manager->volume.BGM = 0.5f;
    manager->volume.SFX = 0.1f;
    Frames(1);
    EXPECT_NEAR(Decibels("BGMVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(Decibels("SFXVolume"), -20.0f, 1e-3f);
    engine::AudioSource* music = manager->bgmAudioSources[0].get();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip(), lilac_);
    // One frame in, the fade is still running; the seven frames below are enough to finish it.
    EXPECT_LT(music->volume(), 1.0f);
    Frames(7);
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(PlayingMusic(*manager).size(), 1u);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItsOwnObjectAndNothingElse) {
    SoundManager* first = MakeManager("First");
    Frames(10);
    Ref<GameObject> second = MakeManager("Second")->gameObject();
    // The duplicate builds no pool even before its object is removed, so nothing of it can sound
    // in between.
    EXPECT_TRUE(second->GetComponents<engine::AudioSource>().empty());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(world_->FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(PlayingMusic(*first).size(), 1u) << "the music did not start over";
    // Eleven frames have run, yet the clip stands at 10/60: the frame that starts the music adds
    // no time to it. A restart by the second manager would show a smaller time.
    EXPECT_NEAR(first->bgmAudioSources[0]->time(), 10.0 / 60.0, 1e-6);
}

TEST_F(SoundManagerTest, TheEleventhEffectInAFrameIsDropped) {
    SoundManager* manager = MakeManager();
    Frames(1);
    // Ten clicks take the ten sources, so the different effect after them finds none free. It
    // neither cuts a click short nor borrows the jingle source, as the checks show.
    for (int i = 0; i < 10; ++i) manager->PlaySFX("button_click");
    manager->PlaySFX("eat");
    for (const auto& source : manager->sfxSources) {
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip(), click_);
    }
    EXPECT_FALSE(manager->audioSource_Jingle->isPlaying());
    Frames(30);  // the clicks end; the pool is free again
    manager->PlaySFX("eat");
    EXPECT_EQ(manager->sfxSources[0]->clip(), eat_);
    EXPECT_TRUE(manager->sfxSources[0]->isPlaying());
}

TEST_F(SoundManagerTest, AnEffectPlaysOnceFromTheStartAtFullVolume) {
    SoundManager* manager = MakeManager();
    Frames(1);
    engine::AudioSource* first = manager->sfxSources[0].get();
    // Leaves a loop, a low volume and a doubled pitch on the source, as an earlier user might.
    // Playing an effect has to reset them, since sources are reused.
    first->SetLoop(true);
    first->SetVolume(0.2f);
    first->SetPitch(2);
    manager->PlaySFX("eat");
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(first->loop());
    EXPECT_EQ(first->volume(), 1.0f);
    EXPECT_EQ(first->pitch(), 1.0f);
    EXPECT_EQ(first->time(), 0.0);
    // This clip is handed over directly and is not looked up by name. Source 0 is still busy with
    // the effect above.
    ClipPtr own = ToneClip("cannon_shot", 1.0);
    manager->PlaySFXClip_InSoundManager(own);
    EXPECT_EQ(manager->sfxSources[1]->clip(), own) << "the next free source";
}

TEST_F(SoundManagerTest, AnUnknownEffectIsSilentAndUnlogged) {
    SoundManager* manager = MakeManager();
    Frames(1);
    // Capture starts after the first frame, so that lines from startup cannot count here.
    LogCapture log;
    manager->PlaySFX("nope");
    manager->PlaySFX("Lilac");  // music clips are not effects
    for (const auto& source : manager->sfxSources) EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerTest, AJingleCallsBackAfterItsLengthUnderTheMusic) {
    SoundManager* manager = MakeManager();
    Frames(10);
    int calls = 0;
    manager->PlayJingle("decision25", [&] { ++calls; });
    EXPECT_TRUE(manager->audioSource_Jingle->isPlaying());
    EXPECT_EQ(manager->audioSource_Jingle->clip(), jingle_);
    EXPECT_TRUE(manager->jinglePlayCompCallbackRoutine.valid());
    // The jingle lasts two seconds, 120 frames: nothing after 119, the callback on the next one.
    Frames(119);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // The handle turns invalid once the callback has run, so it tells whether a jingle is still
    // pending.
    EXPECT_FALSE(manager->jinglePlayCompCallbackRoutine.valid());
    EXPECT_EQ(manager->bgmAudioSources[0]->volume(), 1.0f) << "the music went on under it";
    EXPECT_TRUE(manager->bgmAudioSources[0]->isPlaying());
}

TEST_F(SoundManagerTest, AJingleNamedWithoutAClipIsOneLogLineAndNoCallback) {
    SoundManager* manager = MakeManager();
    Frames(1);
    LogCapture log;
    int calls = 0;
    manager->PlayJingle("fanfare", [&] { ++calls; });
    // Five seconds, long enough for a callback timed like the two-second jingle to have shown
    // itself.
    Frames(300);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count("AudioClipが無いfanfare"), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager->audioSource_Jingle->isPlaying());
    EXPECT_FALSE(manager->jinglePlayCompCallbackRoutine.valid());
}

TEST_F(SoundManagerTest, ASecondJingleTakesTheSourceAndBothCallBack) {
    SoundManager* manager = MakeManager();
    // Both jingles last two seconds. The first starts at frame 0 and is due at 120; the second
    // starts at 30 and is due at 150. Taking over the source does not cancel the first callback,
    // and the handle then follows the second.
    manager->sfxAudioClipList.push_back(ToneClip("time_over", 2.0));
    Frames(1);
    std::vector<std::string> calls;
    manager->PlayJingle("decision25", [&] { calls.push_back("decision25"); });
    Frames(30);
    manager->PlayJingle("time_over", [&] { calls.push_back("time_over"); });
    EXPECT_EQ(manager->audioSource_Jingle->clip()->name(), "time_over");
    Frames(90);  // decision25's two seconds have passed
    EXPECT_EQ(calls, std::vector<std::string>{"decision25"});
    EXPECT_TRUE(manager->jinglePlayCompCallbackRoutine.valid()) << "time_over still sounds";
    Frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"decision25", "time_over"}));
    EXPECT_FALSE(manager->jinglePlayCompCallbackRoutine.valid());
}

TEST_F(SoundManagerTest, TheMusicAlreadyPlayingCrossFadesToAFreshStart) {
    SoundManager* manager = MakeManager();
    Frames(30);
    engine::AudioSource* playing = manager->bgmAudioSources[0].get();
    engine::AudioSource* other = manager->bgmAudioSources[1].get();
    manager->PlayBGM("Lilac");
    // One routine fades the old source out and the other fades the new one in.
    EXPECT_EQ(manager->fadeRoutineList.size(), 2u);
    EXPECT_EQ(other->clip(), lilac_);
    // Asking for the clip that is already playing is not ignored: it starts from zero on the other
    // source.
    EXPECT_EQ(other->time(), 0.0);
    EXPECT_TRUE(other->isPlaying());
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_NEAR(playing->volume() + other->volume(), 1.0f, 1e-5f) << "a linear cross-fade";
    Frames(7);
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_EQ(other->volume(), 1.0f);
    // The call came between frames, so all seven frames count, unlike music started inside a
    // frame.
    EXPECT_NEAR(other->time(), 7.0 / 60.0, 1e-6);
    EXPECT_EQ(PlayingMusic(*manager), std::vector<engine::AudioSource*>{other});
}

TEST_F(SoundManagerTest, AChangeDuringACrossFadeEndsWithOnlyTheNewMusic) {
    SoundManager* manager = MakeManager();
    Frames(30);
    manager->PlayBGM("ikarino_tettui");
    // Two frames leave the fade unfinished, so both music sources are in use when the next change
    // arrives.
    Frames(2);
    ASSERT_EQ(PlayingMusic(*manager).size(), 2u);
    manager->PlayBGM("Lilac");
    Frames(10);
    // Looks up whichever source is playing, since the test does not depend on which of the two
    // takes the new music.
    std::vector<engine::AudioSource*> playing = PlayingMusic(*manager);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->clip(), lilac_);
    EXPECT_EQ(playing[0]->volume(), 1.0f);
    // The Lilac from the start would be past half a second by now, so 10/60 can only be a new
    // start.
    EXPECT_NEAR(playing[0]->time(), 10.0 / 60.0, 1e-6) << "the new music started afresh";
}

TEST_F(SoundManagerTest, UnknownMusicIsLoggedAndTheMusicGoesOn) {
    SoundManager* manager = MakeManager();
    Frames(30);
    // Compared with the count before the call, not with zero, because the list may still hold
    // entries of the opening fade.
    size_t fades = manager->fadeRoutineList.size();
    LogCapture log;
    manager->PlayBGM("silence");
    EXPECT_EQ(log.Count("AudioClipが無いsilence"), 1);
    EXPECT_EQ(manager->fadeRoutineList.size(), fades);
    Frames(10);
    EXPECT_EQ(manager->bgmAudioSources[0]->volume(), 1.0f);
    EXPECT_EQ(PlayingMusic(*manager).size(), 1u);
}

TEST_F(SoundManagerTest, StopBgmFadesTheMusicOutAndWithoutMusicDoesNothing) {
    SoundManager* manager = MakeManager();
    Frames(30);
    manager->StopBGM();
    // Just the fade-out, as no new music comes in.
    EXPECT_EQ(manager->fadeRoutineList.size(), 1u);
    Frames(7);
    EXPECT_TRUE(PlayingMusic(*manager).empty());
    manager->StopBGM();
    // The second call clears the old entry and adds none, since no source is playing.
    EXPECT_TRUE(manager->fadeRoutineList.empty());
    Frames(1);
    EXPECT_TRUE(PlayingMusic(*manager).empty());
}

struct SwitchCase {
    bool onBgm;
    bool onSfx;
};

class SoundSwitches : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitches, AreAppliedByConfigWithoutTouchingThePause) {
    SoundManager* manager = MakeManager();
    manager->volume.BGM = 0.5f;
    manager->volume.SFX = 0.1f;
    Frames(1);
    SaveDataManager::SetOnBGM(GetParam().onBgm);
    SaveDataManager::SetOnSFX(GetParam().onSfx);
    // Paused beforehand, so that a config call that reset the pause would be seen.
    manager->AudioListenerPause(true);
    manager->SetVolumeByConfig();
    // A switch that is off sends its group to the -96 floor; one that is on restores the
    // configured volume, here 0.5 or -6.0206 dB.
    EXPECT_NEAR(Decibels("BGMVolume"), GetParam().onBgm ? -6.0206f : -96.0f, 1e-3f);
    EXPECT_NEAR(Decibels("SFXVolume"), GetParam().onSfx ? -20.0f : -96.0f, 1e-3f);
    EXPECT_EQ(Decibels("MasterVolume"), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
}

// A player who switched music or effects off hears nothing of them at the
// next start either: the stored switches hold from the manager's first frame.
TEST_P(SoundSwitches, StoredBeforeStartHoldFromTheFirstFrame) {
    SaveDataManager::SetOnBGM(GetParam().onBgm);
    SaveDataManager::SetOnSFX(GetParam().onSfx);
    SoundManager* manager = MakeManager();
    // The volumes can still be set after creation, but the switches above are stored earlier, as
    // they would be from a previous run.
    manager->volume.BGM = 0.5f;
    manager->volume.SFX = 0.1f;
    Frames(1);
    EXPECT_NEAR(Decibels("BGMVolume"), GetParam().onBgm ? -6.0206f : -96.0f, 1e-3f);
    EXPECT_NEAR(Decibels("SFXVolume"), GetParam().onSfx ? -20.0f : -96.0f, 1e-3f);
    EXPECT_TRUE(manager->bgmAudioSources[0]->isPlaying())
        << "switched off, the music runs silently";
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitches,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, true},
                                           SwitchCase{true, false}, SwitchCase{false, false}));

TEST_F(SoundManagerTest, MusicSwitchedOffKeepsPlayingAtTheFloorAndResumesWhereItIs) {
    SoundManager* manager = MakeManager();
    Frames(10);
    engine::AudioSource* music = manager->bgmAudioSources[0].get();
    SaveDataManager::SetOnBGM(false);
    manager->SetVolumeByConfig();
    // At the floor the mix is exactly zero, not merely quiet, although the source goes on playing.
    EXPECT_EQ(MixedPeak(), 0.0f) << "silent";
    double before = music->time();
    Frames(60);
    EXPECT_TRUE(music->isPlaying());
    // Sixty frames are one second, so the music kept its place in time while unheard.
    EXPECT_NEAR(music->time(), before + 1.0, 1e-6);
    SaveDataManager::SetOnBGM(true);
    manager->SetVolumeByConfig();
    EXPECT_EQ(Decibels("BGMVolume"), 0.0f);
    EXPECT_NEAR(MixedPeak(), 0.5f, 1e-4f) << "audible again, at the level of the tone";
}

TEST_F(SoundManagerTest, PauseHoldsMusicAndJingleAndMuteIsThePause) {
    SoundManager* manager = MakeManager();
    Frames(10);
    // The callback may be left out.
    manager->PlayJingle("decision25");
    engine::AudioSource* music = manager->bgmAudioSources[0].get();
    double musicAt = music->time();
    manager->AudioListenerPause(true);
    Frames(30);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(manager->audioSource_Jingle->isPlaying());
    EXPECT_EQ(music->time(), musicAt);
    // Paused before a frame could pass, the jingle stays at zero; it still reports that it is
    // playing, as the music does.
    EXPECT_EQ(manager->audioSource_Jingle->time(), 0.0);
    manager->AudioListenerPause(false);
    Frames(30);
    EXPECT_NEAR(music->time(), musicAt + 0.5, 1e-6);
    EXPECT_NEAR(manager->audioSource_Jingle->time(), 0.5, 1e-6);

    // Mute has no volume of its own: SetVolume turns it into the listener's pause. Init clears the
    // flag, and the pause lifts at the next SetVolume.
    manager->volume.Mute = true;
    manager->SetVolume();
    EXPECT_TRUE(AudioListener::pause());
    manager->volume.Init();
    manager->SetVolume();
    EXPECT_FALSE(AudioListener::pause());
}

}  // namespace
}  // namespace pomki::test
