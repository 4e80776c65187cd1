/*
 * Loads the game's real scenes and checks the sound set up in them: music that started in Home
 * carries on through a load of Sample, and effects, themes and jingles answer to their clip names.
 * The tests on real content share one fixture; each loads Home and runs a frame before it asks for
 * SoundManager::Instance(). The refused cases at the end use separate test content and look only
 * at the error that the load returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/sound/sound_test_world.h"
#include "platform/core/world.h"

namespace pomki::test {
namespace {

// The game's own content: the SoundManager template as Home and Sample place it.
class SoundScenesTest : public AudioWorldTest {
  protected:
    SoundScenesTest() : AudioWorldTest(POMKI_CONTENT_DIR) {}

    // Adds up components rather than objects, since one object may carry several sources.
    int SourcesInTheWorld() {
        int n = 0;
        world_->ForEachObject(
            [&](GameObject& o) {
                n += static_cast<int>(o.GetComponents<engine::AudioSource>().size());
            },
            true);
        return n;
    }
};

TEST_F(SoundScenesTest, LilacPlaysFromHomeOnAndAcrossASceneLoad) {
    ASSERT_TRUE(world_->LoadSceneNow("Home"));
    Frames(1);
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    Ref<engine::AudioSource> music = manager->bgmAudioSources[0];
    ASSERT_TRUE(music && music->isPlaying());
    EXPECT_EQ(music->clip()->name(), "Lilac");
    EXPECT_GE(music->clip()->length(), 40.0);
    EXPECT_TRUE(music->loop());
    // About half a second of music goes by first, so a restart during the load would leave time()
    // well short of the value expected below.
    Frames(29);
    double before = music->time();

    SceneManager::LoadScene("Sample");
    // Playback must advance by just these 31 frames, about 0.517 s, so the load may neither pause
    // nor rewind it.
    Frames(31);
    EXPECT_EQ(SceneManager::activeSceneName(), "Sample");
    EXPECT_EQ(world_->FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(SourcesInTheWorld(), 13) << "the second scene's copy made none";
    // The Ref was taken in Home, so it still holds only if that same source outlived the scene
    // change.
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), before + 31.0 / 60.0, 1e-6) << "it went on, not over";
    EXPECT_FALSE(manager->bgmAudioSources[1]->isPlaying());
}

class GameEffects : public SoundScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameEffects, PlayByName) {
    ASSERT_TRUE(world_->LoadSceneNow("Home"));
    Frames(1);
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->PlaySFX(GetParam());
    engine::AudioSource* effect = manager->sfxSources[0].get();
    ASSERT_TRUE(effect->clip()) << GetParam();
    EXPECT_EQ(effect->clip()->name(), GetParam());
    EXPECT_TRUE(effect->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Names, GameEffects,
                         ::testing::Values("decision25", "draw_loop", "eat", "death", "splash",
                                           "cannon_shot", "swallow", "button_click", "explosion",
                                           "heart_pop", "time_over"));

TEST_F(SoundScenesTest, TheBossThemeAndTheClearJingleAreThere) {
    ASSERT_TRUE(world_->LoadSceneNow("Home"));
    Frames(1);
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->PlayBGM("ikarino_tettui");
    Frames(10);
    // Lilac holds source 0 since Home was loaded, so the next theme is expected in source 1.
    EXPECT_EQ(manager->bgmAudioSources[1]->clip()->name(), "ikarino_tettui");
    EXPECT_TRUE(manager->bgmAudioSources[1]->isPlaying());
    bool cleared = false;
    manager->PlayJingle("decision25", [&] { cleared = true; });
    // The cast drops any part of a frame and the two extra frames make up for it: a clip of 2.51 s
    // gives 150.6, cut to 150, so 152 frames run.
    Frames(static_cast<int>(manager->audioSource_Jingle->clip()->length() * 60) + 2);
    EXPECT_TRUE(cleared);
}

// The field where holds file, line and column of the bad value. Both it and reason are matched as
// parts of the error, so the wording around them is free to change.
struct RefusedCase {
    const char* scene;
    const char* where;
    const char* reason;
};

class RefusedSoundContent : public AudioWorldTest,
                            public ::testing::WithParamInterface<RefusedCase> {
  protected:
    RefusedSoundContent() : AudioWorldTest(SoundTestContent()) {}
};

TEST_P(RefusedSoundContent, IsALoadErrorAtTheValue) {
    std::string error;
    EXPECT_FALSE(world_->LoadSceneNow(GetParam().scene, &error));
    EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, RefusedSoundContent,
    ::testing::Values(RefusedCase{"UnknownMixer", "UnknownMixer.yaml:5:21", "no mixer \"Studio\""},
                      RefusedCase{"UnknownVolumeKey", "UnknownVolumeKey.yaml:5:28",
                                  "unknown volume setting"}));

}  // namespace
}  // namespace pomki::test
