/*
 * Plays rounds against the day and night background and checks that its parts follow one value,
 * the share a of the time limit that has passed. The planets turn by -180 * a degrees, the sky
 * blends from noon to night, and the sun fades out as the moon fades in. SetUp() places the
 * background and runs a frame; tests that need a running round then call StartPlay(), which sets
 * the limit before starting the manager and the timer.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/clocks/bg_revolution_timer.h"
#include "platform/animation/animation_player.h"
#include "platform/ui/ui_image.h"

namespace pomki::test {
namespace {

class BGRevolutionTimerTest : public GimmickTest {
  protected:
    void SetUp() override {
        GimmickTest::SetUp();
        sky_ = Place("DayNightBG")->GetComponent<BGRevolutionTimer>();
        Frames(1);
    }
    void StartPlay(float limit) {
        gm()->deathTime = limit;
        gm()->GameStart();
        sky_->GameStart();
    }
    float Planets() const {
        // Brings the angle into -180 to 180, so a turn read back as 315 becomes -45 and can be
        // compared with -180 * a.
        return std::remainder(sky_->planets->transform().localEulerAngles().z, 360.0f);
    }
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f &&
               std::fabs(a.b - b.b) < 0.01f && std::fabs(a.a - b.a) < 0.01f;
    }
    int Stars() const {
        int n = 0;
        for (GameObject* o : world_->activeScene().roots())
            if (o->name() == "StarBurst(Clone)") ++n;
        return n;
    }
    BGRevolutionTimer* sky_ = nullptr;
};

TEST_F(BGRevolutionTimerTest, BeforePlayItIsNoonAndTheMoonIsHidden) {
    Frames(30);
    EXPECT_TRUE(Near(sky_->bgImage->color, sky_->highnoonColor));
    EXPECT_FLOAT_EQ(sky_->moon->color.a, 0);
    EXPECT_FLOAT_EQ(sky_->sun->color.a, 1);
    EXPECT_FALSE(sky_->bgImageFlash->gameObject()->activeSelf());
    EXPECT_FALSE(sky_->moonAnimator->enabled());
}

TEST_F(BGRevolutionTimerTest, DayTurnsToNightOverTheTimeLimit) {
    StartPlay(10);
    struct Case {
        int frames;
        float night;
    };
    int run = 0;
    for (Case c : {Case{150, 0.25f}, Case{300, 0.5f}, Case{450, 0.75f}}) {
        // The table holds totals since the start, so only the difference is run.
        Frames(c.frames - run);
        run = c.frames;
        // The share comes from the game's own clock, so the checks do not depend on an exact
        // frame. One frame is 1/600 of ten seconds, a turn of 0.3 degrees, which the 0.35
        // tolerance covers.
        const float a = gm()->currentTime / 10;
        ASSERT_NEAR(a, c.night, 0.01f);
        EXPECT_NEAR(Planets(), -180 * a, 0.35f) << c.frames;  // a frame's turn
        EXPECT_TRUE(
            Near(sky_->bgImage->color, Color::Lerp(sky_->highnoonColor, sky_->nightColor, a)))
            << c.frames;
        EXPECT_NEAR(sky_->sun->color.a, 1 - a, 2e-3f);
        EXPECT_NEAR(sky_->moon->color.a, a, 2e-3f);
    }
    EXPECT_EQ(Stars(), 0);
}

TEST_F(BGRevolutionTimerTest, AtTimeOverStarsBurstTheMoonWakesAndTheSkyFlashes) {
    StartPlay(2);
    // The limit is reached at 120 frames; five more let the ending take effect.
    Frames(125);
    EXPECT_EQ(Stars(), 1);
    EXPECT_TRUE(sky_->moonAnimator->enabled());
    EXPECT_TRUE(sky_->bgImageFlash->gameObject()->activeSelf());
    auto* flash = sky_->bgImageFlash->GetComponent<Animation>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isPlaying());
    EXPECT_NEAR(Planets(), -180, 0.01f);
    EXPECT_TRUE(Near(sky_->bgImage->color, sky_->nightColor));
}

TEST_F(BGRevolutionTimerTest, NothingMovesAfterAGameOver) {
    StartPlay(4);
    Frames(60);
    gm()->GameOver("ならくへおちた");
    // Lets the stop take hold before the reference values are read.
    Frames(1);
    const float planets = Planets();
    const Color sky = sky_->bgImage->color;
    Frames(300);  // past the limit
    EXPECT_FLOAT_EQ(Planets(), planets);
    EXPECT_TRUE(Near(sky_->bgImage->color, sky));
    EXPECT_EQ(Stars(), 0);
    EXPECT_FALSE(sky_->bgImageFlash->gameObject()->activeSelf());
}

TEST_F(BGRevolutionTimerTest, WithoutATimeLimitItShowsTheNight) {
    // With a limit of 0 there is no share to compute, so the finished state is expected at once.
    StartPlay(0);
    Frames(2);
    EXPECT_NEAR(Planets(), -180, 0.01f);
    EXPECT_TRUE(Near(sky_->bgImage->color, sky_->nightColor));
    EXPECT_FLOAT_EQ(sky_->moon->color.a, 1);
}

}  // namespace
}  // namespace pomki::test
