/*
 * Drives the real Option scene and compares three things that must agree: the switches, the stored
 * settings and the mixer's decibels. Each test opens the scene through Open, which runs one frame
 * before anything is read. Taps then go through Play, and the results are read from the save data,
 * the mixer or the active scene.
 */
#include <gtest/gtest.h>

#include "game/navigation/navigation_fixture.h"
#include "options/config_manager.h"
#include "save/save_data_manager.h"
#include "sound/audio_mixer_group_extention.h"
#include "sound/sound_manager.h"

namespace pomki::test {
namespace {

class OptionsScreenTest : public NavigationTest {
  protected:
    void Open() {
        ASSERT_TRUE(Load("Option"));
        Frames(1);
    }
    Toggle* toggle(const char* name) {
        return world_->activeScene()
            .FindPath(std::string("Canvas/") + name)
            ->GetComponent<Toggle>();
    }
    float Decibels(bool music) {
        AudioMixerManager* mixer = SoundManager::Instance()->AudioMixerMgr();
        return AudioMixerGroupExtention::GetVolumeDecibel(music ? mixer->GetBgmAMG()
                                                                : mixer->GetSfxAMG());
    }
};

TEST_F(OptionsScreenTest, TheSwitchesShowWhatIsStored) {
    // Stored before the screen opens, so the switch and the mixer both have to pick it up from the
    // save.
    SaveDataManager::SetOnBGM(false);
    Open();
    EXPECT_FALSE(toggle("BGMToggle")->isOn());
    EXPECT_TRUE(toggle("SFXToggle")->isOn());
    EXPECT_FLOAT_EQ(Decibels(true), -96) << "stored off is silence";
    EXPECT_FLOAT_EQ(Decibels(false), 0);
}

TEST_F(OptionsScreenTest, SwitchingStoresAndAppliesAndPersists) {
    SaveDataManager::SetOnBGM(false);
    Open();
    // Music starts off and effects on, so one tap on each covers both directions of the switch.
    Play({{1, "tap Canvas/BGMToggle"}, {3, "tap Canvas/SFXToggle"}}, 6);
    EXPECT_TRUE(SaveDataManager::GetOnBGM());
    EXPECT_FALSE(SaveDataManager::GetOnSFX());
    EXPECT_FLOAT_EQ(Decibels(true), 0) << "music back at volume.BGM";
    EXPECT_FLOAT_EQ(Decibels(false), -96);

    // Opening the screen again shows the switches as stored.
    Load("Home");
    Open();
    EXPECT_TRUE(toggle("BGMToggle")->isOn());
    EXPECT_FALSE(toggle("SFXToggle")->isOn());
}

TEST_F(OptionsScreenTest, BackButtonAndBackKeyGoHome) {
    Open();
    Play({{1, "tap Canvas/BackButton"}}, 3);
    EXPECT_EQ(scene(), "Home");
    // The scene just left is what backSceneName holds once Home is active.
    EXPECT_EQ(EscapeManager::backSceneName.get(), "Option");
    // Opened again so that the back key starts from the same screen as the button did.
    Open();
    BackKey();
    EXPECT_EQ(scene(), "Home");
}

}  // namespace
}  // namespace pomki::test
