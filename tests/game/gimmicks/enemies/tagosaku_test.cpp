/*
 * Checks a turret whose beam is off until its warm-up animation has played for a second or until
 * laser_start is called directly. Once on, the beam ends the stage for the character, removes
 * enemies and leaves rocks alone. The fixture keeps the turret, the beam and the last game-over
 * message, and the tests move bodies into the beam's path to see the outcome.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "gimmicks/enemies/tagosaku.h"
#include "platform/animation/animation_player.h"

namespace pomki::test {
namespace {

class LaserTest : public ZoneTest {
  protected:
    void SetUp() override {
        ZoneTest::SetUp();
        // The turret at the top, its beam 8 units down through x = 0.
        turret_ = Place("Tagosaku", {0, 4});
        // Looked up by path and kept apart from the turret's Laser reference, so that the beam can
        // still be checked after a test empties that reference.
        beam_ = turret_->transform().Find("BeamRoot/Beam")->gameObject();
        gm()->gameOverMethod.Add([this](const std::string& m) { message_ = m; });
    }
    // What the stage's start list does: play starts and the turret warms up.
    void StartPlay() {
        gm()->GameStart();
        turret_->GetComponent<Animation>()->Play();
    }

    Ref<GameObject> turret_;
    Ref<GameObject> beam_;
    std::string message_;
};

TEST_F(LaserTest, SwitchesOnWhenItsWarmUpEnds) {
    ASSERT_TRUE(beam_);
    Body("Part", "Pomki", LayerNo::DEFAULT, {0, 0});  // standing in the beam's path
    StartPlay();
    Frames(55);
    EXPECT_FALSE(beam_->activeSelf()) << "still warming up";
    EXPECT_EQ(gm()->gameState, GameState::Started) << "a beam that is off harms nobody";
    const int frames = FramesUntil([&] { return beam_->activeSelf(); }, 20);
    // The 55 frames already played count too, so the beam must come on between frames 59 and 61
    // from the start of play.
    EXPECT_NEAR(55 + frames, 60, 1) << "on after the one-second warm-up";
    Frames(2);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_EQ(message_, "れーざーにあたった");
}

TEST_F(LaserTest, OnceOnItEndsTheStageForTheCharacterTouchingIt) {
    GameObject* part = Body("Part", "Pomki", LayerNo::DEFAULT, {-2, 0});
    Ref<GameObject> enemy = Body("Enemy", "Enemy", LayerNo::DEFAULT, {2, 2});
    Ref<GameObject> rock = Body("Rock", "Rock", LayerNo::ROCK, {2, 1});
    PlaceHud();
    gm()->GameStart();
    // Play is started without the animation here, so the beam is on at once and the bodies can be
    // moved without waiting for the warm-up.
    turret_->GetComponent<tagosaku>()->laser_start();
    ASSERT_TRUE(beam_->activeSelf());
    Frames(5);
    EXPECT_EQ(gm()->gameState, GameState::Started) << "beside the beam";

    MoveTo(rock.get(), {0, 1});
    Frames(3);
    EXPECT_TRUE(rock) << "a rock passes through";
    MoveTo(enemy.get(), {0, 2});
    Frames(3);
    EXPECT_FALSE(enemy) << "an enemy is burnt away";
    EXPECT_EQ(gm()->gameState, GameState::StageClear) << "and it was the last";

    // In a stage still running the character meets the beam.
    SetUp();
    // The part is made again because the old pointer belongs to the stage before the second
    // set-up. No enemy is placed this time, and no HUD.
    part = Body("Part", "Pomki", LayerNo::DEFAULT, {-2, 0});
    gm()->GameStart();
    turret_->GetComponent<tagosaku>()->laser_start();
    Frames(5);
    ASSERT_EQ(gm()->gameState, GameState::Started);
    // The beam runs from y = 4 down to y = -4, so this is near its lower end and slightly off its
    // middle line.
    MoveTo(part, {0.2f, -3});
    Frames(3);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_EQ(message_, "れーざーにあたった");
}

TEST_F(LaserTest, WithoutALaserSwitchingOnDoesNothing) {
    auto* turret = turret_->GetComponent<tagosaku>();
    turret->Laser = Ref<GameObject>();
    turret->laser_start();
    EXPECT_FALSE(beam_->activeSelf());
}

}  // namespace
}  // namespace pomki::test
