/*
 * Checks a clock hand that turns from 0 to -360 degrees over the stage's time limit, keeps turning
 * after a clear and stops for good at a game over. Clock() sets the limit before it starts the
 * manager and then the hand.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/clocks/bg_timer.h"

namespace pomki::test {
namespace {

class BGTimerTest : public GimmickTest {
  protected:
    // The clock template with the stage's time limit at `limit`, play started.
    BGTimer* Clock(float limit) {
        BGTimer* hand = In<BGTimer>(Place("ClockBG"), "Hand");
        Frames(1);
        gm()->deathTime = limit;
        gm()->GameStart();
        hand->GameStart();
        return hand;
    }
};

TEST_F(BGTimerTest, TheHandTurnsOnceClockwiseOverTheTimeLimit) {
    struct Case {
        int frames;
        float angle;
    };
    BGTimer* hand = Clock(30);
    int run = 0;
    // Thirty seconds are 1800 frames, so 450 frames are a quarter turn, -90 degrees.
    for (Case c : {Case{450, -90}, Case{900, -180}, Case{1800, -360}}) {
        Frames(c.frames - run);
        run = c.frames;
        EXPECT_NEAR(hand->angle, c.angle, 0.5f) << c.frames;
        EXPECT_NEAR(std::remainder(hand->transform().localEulerAngles().z - c.angle, 360.0f), 0,
                    0.5f);
    }
    // One more second at 12 degrees a second brings the hand to about -372, well past -361.
    Frames(60);
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
    EXPECT_LT(hand->angle, -361) << "a clear does not stop it";
}

TEST_F(BGTimerTest, AGameOverStopsTheHandWhereItIs) {
    BGTimer* hand = Clock(30);
    Frames(300);
    gm()->GameOver("ならくへおちた");
    Frames(1);
    const float at = hand->angle;
    EXPECT_NEAR(at, -60, 1);
    Frames(120);
    EXPECT_FLOAT_EQ(hand->angle, at);
    hand->GameStart();
    Frames(10);
    EXPECT_FLOAT_EQ(hand->angle, at) << "a stopped clock is not started again";
}

TEST_F(BGTimerTest, WithoutATimeLimitTheHandShowsTheEnd) {
    // Zero and a negative limit are handled alike: the angle stays finite and sits at the full
    // turn.
    for (float limit : {0.0f, -5.0f}) {
        SetUp();
        BGTimer* hand = Clock(limit);
        Frames(3);
        EXPECT_TRUE(std::isfinite(hand->angle)) << limit;
        EXPECT_FLOAT_EQ(hand->angle, -360) << limit;
    }
}

}  // namespace
}  // namespace pomki::test
