#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/liquids/liquid_fixture.h"
#include "gimmicks/liquids/liquid_emitter.h"

namespace pomki::test {
namespace {

class LiquidEmitterTest : public LiquidTest {
  protected:
    void SetUp() override {
        LiquidTest::SetUp();
        emitterObject_ = Place("LiquidEmitter", {0, 3});
        emitter_ = emitterObject_->GetComponent<LiquidEmitter>();
        ASSERT_NE(emitter_, nullptr);
        ASSERT_TRUE(emitter_->muzzlePoint) << "the template's MuzzlePoint";
        emitter_->lifeTime = 0;
        emitter_->_gravity = 0;  // drops stay where they are shot from, to be counted
        emitter_->force = 0;
    }
    // Counts the particles at each frame for `seconds`, returning the frames
    // (from the call, 0-based) at which new ones appeared.
    std::vector<int> EmissionFrames(float seconds) {
        std::vector<int> at;
        int before = Particles();
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            int now = Particles();
            for (int i = before; i < now; ++i) at.push_back(f);
            before = now;
        }
        return at;
    }
    GameObject* emitterObject_ = nullptr;
    LiquidEmitter* emitter_ = nullptr;
};

TEST_F(LiquidEmitterTest, NothingComesOutBeforeGameStart) {
    Seconds(2);
    EXPECT_EQ(Particles(), 0);
}

struct Emission {
    float sec;
    float stopTime;
    std::vector<int> framesAfterStart;  // the first drop comes with GameStart itself (frame 0)
};

class EmissionTimes : public LiquidEmitterTest, public ::testing::WithParamInterface<Emission> {};

TEST_P(EmissionTimes, DropsComeAtTheIntervalUntilTheStopTime) {
    emitter_->sec = GetParam().sec;
    emitter_->stopTime = GetParam().stopTime;
    emitter_->GameStart();
    std::vector<int> at{0};
    EXPECT_EQ(Particles(), 1) << "the first at once";
    for (int f : EmissionFrames(3)) at.push_back(f);
    EXPECT_EQ(at, GetParam().framesAfterStart);
}

INSTANTIATE_TEST_SUITE_P(Intervals, EmissionTimes,
                         ::testing::Values(
                             // Two seconds at half a second: 0, 0.5, 1 and 1.5 s, then it stops.
                             Emission{0.5f, 2, {0, 30, 60, 90}},
                             // No stop time: on and on.
                             Emission{0.5f, 0, {0, 30, 60, 90, 120, 150, 180}},
                             // An interval of nothing is one step: a limited emission still ends.
                             Emission{0, 0.05f, {0, 1, 2}}, Emission{-1, 0.05f, {0, 1, 2}}));

TEST_F(LiquidEmitterTest, StopEndsTheStreamAndLeavesTheDrops) {
    emitter_->sec = 0.5f;
    emitter_->GameStart();
    Seconds(1.2f);
    ASSERT_EQ(Particles(), 3);
    emitter_->Stop();
    Seconds(2);
    EXPECT_EQ(Particles(), 3);
}

TEST_F(LiquidEmitterTest, ASecondGameStartDoesNotPourASecondStream) {
    emitter_->sec = 0.5f;
    emitter_->GameStart();
    Seconds(0.25f);
    emitter_->GameStart();  // a restart: one new drop now, then every half second from here
    EXPECT_EQ(Particles(), 2);
    Seconds(2.1f);
    EXPECT_EQ(Particles(), 2 + 4);
}

TEST_F(LiquidEmitterTest, WithoutLoopGameStartPoursNothingButCreateOneStillDoes) {
    emitter_->emittLoop = false;
    emitter_->GameStart();
    Seconds(1);
    EXPECT_EQ(Particles(), 0);
    emitter_->CreateOne();
    EXPECT_EQ(Particles(), 1);
}

TEST_F(LiquidEmitterTest, EachDropGoesAfterItsLifetime) {
    emitter_->lifeTime = 1;
    emitter_->sec = 10;
    emitter_->GameStart();
    Seconds(0.9f);
    EXPECT_EQ(Particles(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Particles(), 0);
}

TEST_F(LiquidEmitterTest, ShootsAlongItsUpAxisFromWhereTheMuzzleWasAtSetUp) {
    emitterObject_->transform().SetRotationZ(90);  // turned left: up points to -x
    emitter_->force = 3;
    emitter_->mass = 0.5f;
    emitter_->_gravity = 0.25f;
    emitter_->liquidSize = 2;
    emitter_->SetUp();  // the size is taken at set-up, as the muzzle is
    const Vector3 muzzle = emitter_->_muzzlePosition;
    EXPECT_NEAR(muzzle.x, -0.55f, 1e-4) << "the turned template's mouth";
    EXPECT_NEAR(muzzle.y, 3, 1e-4);
    MoveTo(emitterObject_, {4, -2});  // after set-up: the drops still come from the old muzzle
    emitter_->sec = 10;
    emitter_->GameStart();
    std::vector<GameObject*> drops = Named(LiquidName::PARTICLE);
    ASSERT_EQ(drops.size(), 1u);
    GameObject* d = drops[0];
    EXPECT_NEAR(d->transform().position().x, muzzle.x, 1e-4);
    EXPECT_NEAR(d->transform().position().y, muzzle.y, 1e-4);
    EXPECT_NEAR(d->transform().localScale().x, 2, 1e-5) << "the template's scale times the size";
    EXPECT_NEAR(d->transform().rotationZ(), 90, 1e-3);
    auto* rb = d->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().x, -3, 1e-4);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.25f);
}

TEST_F(LiquidEmitterTest, AnEndlessStreamKeepsItsNewestDropsUpToItsCap) {
    emitter_->sec = 1.0f / 60;
    emitter_->maxLiveParticles = 20;
    emitter_->GameStart();
    GameObject* first = Named(LiquidName::PARTICLE).front();
    Ref<GameObject> oldest = first;
    Seconds(1);
    EXPECT_EQ(emitter_->liveParticleCount(), 20);
    EXPECT_EQ(Particles(), 20);
    EXPECT_FALSE(oldest) << "the oldest went first";
}

}  // namespace
}  // namespace pomki::test
