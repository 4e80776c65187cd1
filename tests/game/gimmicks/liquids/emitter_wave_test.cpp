/*
 * Gives an emitter a list of waves and checks when, where and how their copies appear. Each wave
 * waits, emits its count of copies at its interval, and then hands over to the next one. The list
 * has to be filled before GameStart, which sets the waves going; the tests then count copies by
 * name as the seconds pass.
 */
#include <gmock/gmock.h>

#include "game/gimmicks/liquids/liquid_fixture.h"
#include "gimmicks/liquids/emitter_wave.h"

namespace pomki::test {
namespace {

class EmitterWaveTest : public LiquidTest {
  protected:
    void SetUp() override {
        LiquidTest::SetUp();
        cloud_ = Place("EmitterWave", {1, 4});
        waves_ = cloud_->GetComponent<EmitterWave>();
        ASSERT_NE(waves_, nullptr);
    }
    // Sets only what the timing depends on. Force, size and lifetime keep the defaults of Wave
    // unless the test changes them afterwards.
    Wave MakeWave(const char* templateName, float wait, int count, float interval) {
        Wave w;
        w.emitTemplate = TemplateRef(world_->content()->LoadTemplate(templateName));
        w.waveWaitTime = wait;
        w.emitCount = count;
        w.loopInterval = interval;
        return w;
    }
    GameObject* cloud_ = nullptr;
    EmitterWave* waves_ = nullptr;
};

TEST_F(EmitterWaveTest, WavesComeInOrderWithTheirCountsAndPauses) {
    Wave first = MakeWave(LiquidName::PARTICLE_TEMPLATE, 1, 3, 1);
    Wave second = MakeWave("HimawariSeed", 2, 1, 1);
    second.force = 2;
    waves_->waveList = {first, second};
    waves_->GameStart();
    // Counted each second, just after it: drops at 1, 2 and 3 s, the seed at 3 + 1 + 2 = 6 s.
    std::vector<std::pair<int, int>> counts;
    for (int s = 1; s <= 7; ++s) {
        Seconds(1);
        counts.push_back({Particles(), static_cast<int>(Named("HimawariSeed(Clone)").size())});
    }
    const std::vector<std::pair<int, int>> expected{{1, 0}, {2, 0}, {3, 0}, {3, 0},
                                                    {3, 0}, {3, 1}, {3, 1}};
    EXPECT_EQ(counts, expected);
    GameObject* seed = Named("HimawariSeed(Clone)").front();
    EXPECT_NEAR(seed->transform().rotationZ(), 0, 1e-4) << "copies come unturned";
}

TEST_F(EmitterWaveTest, CopiesLeaveFromWhereTheCloudIsNowAlongItsUpAxis) {
    // With no wait the single copy comes with GameStart itself. It can be checked before a frame
    // has run, while neither gravity nor movement has changed its position or speed.
    Wave w = MakeWave(LiquidName::PARTICLE_TEMPLATE, 0, 1, 1);
    w.force = 4;
    w.liquidSize = 0.5f;
    w.lifeTime = 0.5f;
    waves_->waveList = {w};
    // The cloud was placed at (1, 4) in SetUp; moving it before the start shows that copies use
    // its present place and not the one it was created at.
    MoveTo(cloud_, {-2, 5});
    cloud_->transform().SetRotationZ(180);  // hung as the template hangs it
    waves_->GameStart();
    std::vector<GameObject*> drops = Named(LiquidName::PARTICLE);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0]->transform().position().x, -2, 1e-4);
    EXPECT_NEAR(drops[0]->transform().position().y, 5, 1e-4);
    EXPECT_NEAR(drops[0]->transform().localScale().x, 0.5f, 1e-5);
    // The cloud hangs upside down: its up axis throws the drops down.
    EXPECT_NEAR(drops[0]->GetComponent<Rigidbody2D>()->velocity().y, -4, 1e-3);
    Seconds(0.6f);
    EXPECT_EQ(Particles(), 0) << "gone after its lifetime";
}

TEST_F(EmitterWaveTest, ATemplateWithoutABodyIsEmittedAndTheWavesGoOn) {
    waves_->waveList = {MakeWave("Marker", 0, 2, 0.5f),
                        MakeWave(LiquidName::PARTICLE_TEMPLATE, 0, 1, 1)};
    // A force on a template that has no body to take it: the wave must still emit both copies and
    // not break off the list.
    waves_->waveList[0].force = 5;
    waves_->GameStart();
    // The markers come at 0 and 0.5 s, and after one more interval of 0.5 s and no wait the drop
    // follows at 1 s, so 1.1 s is just past the last of them.
    Seconds(1.1f);
    EXPECT_EQ(Named("Marker(Clone)").size(), 2u);
    EXPECT_EQ(Particles(), 1);
}

}  // namespace
}  // namespace pomki::test
