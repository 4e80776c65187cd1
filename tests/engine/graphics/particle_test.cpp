/*
 * Checks particle systems by counting live particles and by probing rendered pixels. The helper
 * hands out a stopped system of still, red particles, and each test then emits by hand or calls
 * Play. Time moves only through Frame and Frames, at 1/60 s a frame, so Frame, which also returns
 * the picture, has to be counted when working out a particle's age.
 */
#include <gtest/gtest.h>

#include "engine/graphics/render_fixture.h"
#include "platform/graphics/particle_system.h"

namespace pomki::test {
namespace {

class ParticleRender : public RenderTest {
  protected:
    ParticleRender() { MakeCamera("Main", kSky); }

    ParticleSystem* System(Vector3 at = {}) {
        auto* ps = Add<ParticleSystem>("Sparkle", at);
        ps->Stop();  // tests emit by hand unless they play
        // With no speed, particles stay where they were emitted, so a test can probe a known
        // point. The lifetime of 0.25 s is 15 frames.
        ps->startSpeed = 0;
        ps->startSize = 1;
        ps->startLifetime = 0.25f;
        ps->startColor = {1, 0, 0, 1};
        return ps;
    }

    static int Count(const Image& frame, Rgba8 color) {
        int n = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) n += frame.At(x, y) == color ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ParticleRender, EmittedParticlesShowUntilTheirLifetimeEnds) {
    ParticleSystem* ps = System();
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kRed);
    Frames(10);  // 11 frames: under the quarter second
    EXPECT_EQ(ps->particleCount(), 7);
    Frames(5);  // 16 frames: past it
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(Count(Frame(), kRed), 0);
}

TEST_F(ParticleRender, NoMoreThanMaxParticlesAreAlive) {
    ParticleSystem* ps = System();
    ps->maxParticles = 5;
    ps->Emit(3);
    // Only two of these three fit under the limit of five; the rest are dropped without refusing
    // the whole call.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleRender, PlayingEmitsAtTheRateAndBurstsAtEachCycle) {
    ParticleSystem* ps = System();
    // Long enough that nothing dies during the test, so the count equals everything emitted so
    // far.
    ps->startLifetime = 100;
    ps->emissionRate = 30;
    ps->burstCount = 4;
    ps->duration = 1;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);  // the burst; half a particle of rate is owed
    // A rate of 30 is half a particle a frame, so 60 frames make 30, plus the first burst of 4.
    // Two frames later the rate has made 31 and a second burst has come: 39.
    Frames(59);
    EXPECT_EQ(ps->particleCount(), 4 + 30);
    Frames(2);  // into the second cycle: its burst, and one more from the rate
    EXPECT_EQ(ps->particleCount(), 4 + 31 + 4);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 39);  // stopping emits no more; the living stay
}

TEST_F(ParticleRender, ANonLoopingSystemStopsAfterItsDurationOnceItsParticlesAreGone) {
    ParticleSystem* ps = System();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->emissionRate = 10;
    ps->startLifetime = 0.5f;
    ps->Play();
    // At 0.75 s the half second of emission is over, but particles born late in it are still
    // alive, so the system counts as playing though not emitting. By 1.25 s even the last has
    // expired.
    Frames(45);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleRender, StopActionDestroyRemovesTheObjectOnlyOnceTheEffectHasEnded) {
    ParticleSystem* ps = System();
    ps->looping = false;
    ps->duration = 0.25f;
    ps->burstCount = 5;
    ps->emissionRate = 0;
    ps->startLifetime = 0.5f;
    ps->stopAction = ParticleStopAction::Destroy;
    // Held as a Ref because it turns false once the object is destroyed, whereas ps must not be
    // used after that point.
    Ref<GameObject> object = ps->gameObject();
    ps->Play();
    // 25 frames are 0.42 s: past the 0.25 s cycle but short of the 0.5 s lifetime. Ten more reach
    // 0.58 s.
    Frames(25);  // the cycle is over, the burst still alive
    ASSERT_TRUE(object);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(10);
    EXPECT_FALSE(object) << "destroyed once the last particle is gone";

    ParticleSystem* kept = System();
    kept->startLifetime = 0.1f;
    kept->stopAction = ParticleStopAction::Destroy;
    Ref<GameObject> keptObject = kept->gameObject();
    kept->Emit(3);  // a system that is not playing has not stopped by itself
    Frames(20);
    EXPECT_EQ(kept->particleCount(), 0);
    EXPECT_TRUE(keptObject);
}

TEST_F(ParticleRender, GravityPullsParticlesDownAndSpeedSendsThemUp) {
    ParticleSystem* falling = System({-3, 0, 0});
    falling->startLifetime = 10;
    falling->gravityModifier = 1;
    falling->startSize = 0.5f;
    falling->Emit(1);
    ParticleSystem* rising = System({3, 0, 0});
    rising->startLifetime = 10;
    rising->startSpeed = 2;
    rising->shapeAngle = 0;  // straight along the object's up axis
    rising->startSize = 0.5f;
    rising->startColor = {0, 0, 1, 1};
    rising->Emit(1);
    // With the Frame below this makes 60 frames. Falling for one second covers half of 9.8, and
    // the particles' radius of 0.25 absorbs small stepping errors.
    Frames(59);
    const Image frame = Frame();  // one second: 4.9 units down, 2 up
    EXPECT_EQ(AtWorld(frame, -3, -4.9f), kRed);
    EXPECT_EQ(AtWorld(frame, -3, 0), kSky8);
    EXPECT_EQ(AtWorld(frame, 3, 2), kBlue);
    EXPECT_EQ(AtWorld(frame, 3, 0), kSky8);
}

TEST_F(ParticleRender, ColourAndSizeChangeOverALifetime) {
    ParticleSystem* ps = System();
    ps->startLifetime = 1;
    ps->startSize = 4;
    ps->startColor = {1, 1, 1, 1};
    ps->colorOverLifetime = true;
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {0, 0, 1, 1};
    ps->sizeOverLifetime = true;
    ps->sizeOverLifetimeStart = 1;
    ps->sizeOverLifetimeEnd = 0.5f;
    ps->Emit(1);
    Image frame = Frame();
    EXPECT_GT(AtWorld(frame, 0, 0).r, 240);
    EXPECT_EQ(AtWorld(frame, 1.8f, 0).r, AtWorld(frame, 0, 0).r);
    // Together with the frames on either side this makes 46, an age of 0.77 s. Red has then faded
    // to about 60 of 255, and the radius has shrunk from 2 to about 1.2, so the probe at 1.8 is
    // bare.
    Frames(44);
    frame = Frame();  // three quarters through
    EXPECT_LT(AtWorld(frame, 0, 0).r, 80);
    EXPECT_GT(AtWorld(frame, 0, 0).b, 200);
    EXPECT_EQ(AtWorld(frame, 1.8f, 0), kSky8);  // diameter now 2.5
}

TEST_F(ParticleRender, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    ParticleSystem* ps = System();
    ps->startLifetime = 10;
    ps->simulationSpace = ParticleSpace::World;
    ps->Emit(1);
    // Moved after emitting but before drawing, so the picture shows whether the particle stayed at
    // its birthplace or followed the object.
    ps->transform().SetPosition({4, 0, 0});
    Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, 0, 0), kRed);
    ps->simulationSpace = ParticleSpace::Local;
    // Removes the world space particle, which would otherwise still show at the origin and fail
    // the last check.
    ps->Clear();
    ps->Emit(1);
    ps->transform().SetPosition({-4, 0, 0});
    frame = Frame();
    EXPECT_EQ(AtWorld(frame, -4, 0), kRed);
    EXPECT_EQ(AtWorld(frame, 0, 0), kSky8);
}

TEST_F(ParticleRender, ATurnedOrStretchedSystemDrawsItsParticlesTurnedOrStretched) {
    ParticleSystem* ps = System();
    ps->startLifetime = 10;
    ps->particleShape = SpriteShape::Box;
    ps->Emit(1);
    ps->transform().SetLocalEulerAngles({0, 0, 45});
    Image frame = Frame();
    // A unit box turned by 45 degrees reaches 0.71 along the axes, so 0.6 is inside. The point
    // (0.45, 0.45) lies in the unturned box but outside the diamond.
    EXPECT_EQ(AtWorld(frame, 0, 0.6f), kRed);  // a diamond now: its corner points up
    EXPECT_EQ(AtWorld(frame, 0.45f, 0.45f), kSky8);
    ps->transform().SetLocalEulerAngles({0, 0, 0});
    ps->transform().SetLocalScale({2, 1, 1});
    frame = Frame();
    // Doubled in width, the box reaches 1 sideways but still only 0.5 upwards.
    EXPECT_EQ(AtWorld(frame, 0.9f, 0), kRed);
    EXPECT_EQ(AtWorld(frame, 0, 0.6f), kSky8);
}

TEST_F(ParticleRender, TheSameSeedGivesTheSameParticles) {
    auto burst = [this](const std::string& name, int seed) {
        auto* ps = Add<ParticleSystem>(name);
        ps->Stop();
        ps->randomSeed = seed;
        ps->emitShape = ParticleEmitShape::Circle;
        ps->startSpeed = 3;
        ps->startSize = 0.2f;
        ps->Emit(20);
        return ps;
    };
    // One system at a time, each drawn a frame after its burst.
    burst("A", 7);
    const Image first = Frame();
    // Hides the earlier burst so that the next picture holds one system alone. Each is drawn at
    // the same age, which leaves the seed as the only difference.
    world_->Find("A")->SetActive(false);
    burst("B", 7);
    EXPECT_EQ(Frame(), first);
    world_->Find("B")->SetActive(false);
    burst("C", 8);
    EXPECT_NE(Frame(), first);
}

}  // namespace
}  // namespace pomki::test
