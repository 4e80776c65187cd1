/*
 * Checks the conversion between linear volumes and the decibels held by the mixer's exposed
 * parameters, first through the group helpers and then through the manager that owns a master, a
 * music and an effects group. Values are written through one interface and read back from the
 * mixer itself, so a setter and getter that were wrong in the same way would still be noticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_test_world.h"
#include "sound/audio_mixer_group_extention.h"
#include "sound/audio_mixer_manager.h"

namespace pomki::test {
namespace {

class MixerVolumeTest : public AudioWorldTest {
  protected:
    const AudioMixerGroup bgm_{AudioGroup::Bgm};
};

// Decibels are 20 * log10(linear): 0.5 gives -6.0206 and 0.1 gives -20. Zero has no logarithm and
// maps to the floor of -96.
struct DecibelCase {
    float linear;
    float decibels;
};

class LinearToDecibel : public MixerVolumeTest,
                        public ::testing::WithParamInterface<DecibelCase> {};

TEST_P(LinearToDecibel, SetsTheGroupsExposedParameter) {
    AudioMixerGroupExtention::SetVolumeByLiner(bgm_, GetParam().linear);
    EXPECT_NEAR(Decibels("BGMVolume"), GetParam().decibels, 1e-3f);
    EXPECT_NEAR(AudioMixerGroupExtention::GetVolumeDecibel(bgm_), GetParam().decibels, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, LinearToDecibel,
                         ::testing::Values(DecibelCase{1.0f, 0.0f}, DecibelCase{0.5f, -6.0206f},
                                           DecibelCase{0.1f, -20.0f}, DecibelCase{0.0f, -96.0f}));

TEST_F(MixerVolumeTest, TheFloorReadsBackAsATinyVolumeNotZero) {
    AudioMixerGroupExtention::SetVolumeByLiner(bgm_, 0);
    float linear = AudioMixerGroupExtention::GetVolumeByLiner(bgm_);
    // The floor converted back is 10^(-96 / 20) = 10^-4.8, about 1.58489e-5, so a caller cannot
    // detect silence by comparing with zero.
    EXPECT_NEAR(linear, 1.58489e-5f, 1e-9f);
    AudioMixerGroupExtention::SetVolumeDecibel(bgm_, -20);
    EXPECT_NEAR(AudioMixerGroupExtention::GetVolumeByLiner(bgm_), 0.1f, 1e-6f);
}

TEST_F(MixerVolumeTest, AGroupWithoutParameterReadsFullVolumeAndIgnoresSettings) {
    // A default-constructed group names no parameter, so there is nothing to write to. Its getters
    // answer 0 dB, which is linear 1.
    const AudioMixerGroup none;
    AudioMixerGroupExtention::SetVolumeByLiner(none, 0.25f);
    AudioMixerGroupExtention::SetVolumeDecibel(none, -40);
    EXPECT_EQ(AudioMixerGroupExtention::GetVolumeDecibel(none), 0.0f);
    EXPECT_EQ(AudioMixerGroupExtention::GetVolumeByLiner(none), 1.0f);
    for (const char* p : {"MasterVolume", "BGMVolume", "SFXVolume"}) EXPECT_EQ(Decibels(p), 0.0f);
}

struct ManagerCase {
    const char* parameter;
    // The setter and getter are overloads of one name; the types of these two members select which
    // overload each address refers to.
    void (AudioMixerManager::*setLinear)(float);
    float (AudioMixerManager::*getLinear)() const;
    void (AudioMixerManager::*setDecibel)(float);
};

class ManagerGroups : public MixerVolumeTest, public ::testing::WithParamInterface<ManagerCase> {
  protected:
    AudioMixerManager* Manager() {
        auto* m = world_->CreateObject("Mixer")->AddComponent<AudioMixerManager>();
        m->master = AudioMixerGroup(AudioGroup::Master);
        m->bgm = AudioMixerGroup(AudioGroup::Bgm);
        m->sfx = AudioMixerGroup(AudioGroup::Sfx);
        return m;
    }
};

TEST_P(ManagerGroups, EachVolumeMovesOnlyItsOwnGroup) {
    const ManagerCase& c = GetParam();
    AudioMixerManager* m = Manager();
    (m->*c.setLinear)(0.5f);
    EXPECT_NEAR((m->*c.getLinear)(), 0.5f, 1e-6f);
    for (const char* p : {"MasterVolume", "BGMVolume", "SFXVolume"}) {
        // Made a string so that the text is compared, not the two pointers.
        float expected = std::string(p) == c.parameter ? -6.0206f : 0.0f;
        EXPECT_NEAR(Decibels(p), expected, 1e-3f) << p;
    }
    (m->*c.setDecibel)(-12);
    // Differs from the -6.0206 set before, so a decibel setter that did nothing would fail here.
    EXPECT_EQ(Decibels(c.parameter), -12.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ManagerGroups,
    ::testing::Values(ManagerCase{"MasterVolume", &AudioMixerManager::MasterVolumeByLiner,
                                  &AudioMixerManager::MasterVolumeByLiner,
                                  &AudioMixerManager::SetMasterVolumeDecibel},
                      ManagerCase{"BGMVolume", &AudioMixerManager::BgmVolumeByLiner,
                                  &AudioMixerManager::BgmVolumeByLiner,
                                  &AudioMixerManager::SetBGMVolumeDecibel},
                      ManagerCase{"SFXVolume", &AudioMixerManager::SfxVolumeByLiner,
                                  &AudioMixerManager::SfxVolumeByLiner,
                                  &AudioMixerManager::SetSFXVolumeDecibel}));

}  // namespace
}  // namespace pomki::test
