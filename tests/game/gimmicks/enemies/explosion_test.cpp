/*
 * Places explosions from their template in a running zone and checks what they do to themselves
 * and to the bodies around them. Time is counted in frames, 60 to the second, so lifetimes are
 * compared as seconds * 60. The game manager's state and game-over message, the HUD's enemy
 * counter and the bodies' velocities show the outcome. The stage has to be started before a blast
 * can be seen to end it or to count an enemy.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "gimmicks/enemies/bomb_explosion.h"
#include "gimmicks/enemies/explosion.h"

namespace pomki::test {
namespace {

class ExplosionTest : public ZoneTest {
  protected:
    // Frames until `o` is gone, at most `limit`.
    int FramesAlive(const Ref<GameObject>& o, int limit) {
        // The lambda reads the caller's Ref again after each step; a Ref turns false once its
        // object is destroyed, which a raw pointer could not show.
        return FramesUntil([&] { return !o; }, limit);
    }
};

TEST_F(ExplosionTest, RemovesItselfAfterItsTime) {
    for (float seconds : {0.7f, 2.0f}) {
        SetUp();
        GameObject* blast = Place("Explosion", {0, 0});
        blast->GetComponent<explosion>()->explosion_time = seconds;
        Ref<GameObject> ref = blast;
        const int frames = FramesAlive(ref, 600);
        // 0.7 s is 42 frames and 2 s is 120, both far below the limit of 600, with one frame of
        // slack either way.
        EXPECT_NEAR(frames, seconds * 60, 1.0) << seconds << " s";
    }
}

TEST_F(ExplosionTest, OutlivesTheBombThatMadeIt) {
    GameObject* bomb = Place("Bomb", {0, 0});
    bomb->GetComponent<bomb_explosion>()->timer_count_sec = 0.5f;
    Ref<GameObject> bombRef = bomb;
    gm()->GameStart();
    // 0.5 s at 60 frames a second is exactly 30 frames; the assertion stops the test here, since
    // without that moment the blast's own time could not be counted from it.
    ASSERT_EQ(FramesUntil([&] { return !bombRef; }, 60), 30);
    Ref<GameObject> blast = GameObject::Find("Explosion(Clone)");
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->transform().parent(), nullptr) << "an object of its own";
    const int frames = FramesAlive(blast, 120);
    EXPECT_NEAR(frames, 0.7 * 60, 1.0) << "its whole time after the bomb went";
}

TEST_F(ExplosionTest, LosesTheStageForTheCharacterCaughtInIt) {
    std::string message;
    gm()->gameOverMethod.Add([&](const std::string& m) { message = m; });
    gm()->GameStart();
    Body("Far", "Pomki", LayerNo::DEFAULT, {3, 0});
    Place("Explosion", {0, 0});
    Frames(10);
    EXPECT_EQ(gm()->gameState, GameState::Started) << "a part out of reach is safe";
    // The character's part stands at x = 3: the first blast at 0 was 3 units away, this one is
    // only 0.8.
    Place("Explosion", {2.2f, 0});
    Frames(2);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_EQ(message, "ばくはつした");
}

TEST_F(ExplosionTest, RemovesAndCountsAnEnemyCaughtInIt) {
    Ref<GameObject> enemy = Body("Batta", "Enemy", LayerNo::DEFAULT, {1, 0.5f});
    Body("Other", "Enemy", LayerNo::DEFAULT, {6, 0});
    PlaceHud();
    gm()->GameStart();
    Place("Explosion", {0, 0});
    Frames(2);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(ui()->DeadEnemyCount, 1);
    // The second enemy, 6 units off, stays in the total, so the counter reads one of two.
    EXPECT_EQ(ui()->EnemyCounterText()->text, "1/2");
}

TEST_F(ExplosionTest, ThrowsNearbyBodiesAwayFromItsCentre) {
    struct Case {
        const char* what;
        int layer;
        Vector2 at;
        bool thrown;
    };
    for (Case c : {Case{"rock", LayerNo::ROCK, {1, 0}, true},
                   Case{"line", LayerNo::LINE, {-0.8f, 0.8f}, true},
                   Case{"wall", LayerNo::COLLISION_OBJECT, {1, 0}, false},
                   Case{"far rock", LayerNo::ROCK, {3, 0}, false}}) {
        // Each case gets its set-up anew, so that the bodies and blasts of the case before do not
        // push this one.
        SetUp();
        GameObject* body = Body(c.what, "Untagged", c.layer, c.at);
        auto* rb = body->GetComponent<Rigidbody2D>();
        Place("Explosion", {0, 0});
        Frames(10);
        const Vector2 v = rb->velocity();
        if (!c.thrown) {
            EXPECT_FLOAT_EQ(v.magnitude(), 0) << c.what;
            continue;
        }
        const Vector2 away = c.at / c.at.magnitude();
        EXPECT_GT(v.magnitude(), 5) << c.what;
        // This cross product with the unit vector is zero when both lie on one line. It is also
        // zero for a body pulled inwards, so the dot product below must settle the direction.
        EXPECT_NEAR(v.x * away.y - v.y * away.x, 0, 1e-3f)
            << c.what << " along the line from the centre";
        EXPECT_GT(v.x * away.x + v.y * away.y, 0) << c.what << " outwards";
    }
}

}  // namespace
}  // namespace pomki::test
