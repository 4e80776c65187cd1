/*
 * Checks the goal that clears the stage when four different character parts are inside together.
 * Bodies are placed or moved into it, a few frames let physics report the entries and exits, and
 * then the goal's object list and the game state are read.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "goals/goal_point.h"

namespace pomki::test {
namespace {

class GoalPointTest : public ZoneTest {
  protected:
    void SetUp() override {
        ZoneTest::SetUp();
        PlaceHud();
        goal_ = Place("GoalPoint", {0, 0})->GetComponent<GoalPoint>();
        ASSERT_NE(goal_, nullptr);
        gm()->GameStart();
    }
    GameObject* Part(const std::string& name, Vector2 at) {
        return Body(name, "Pomki", LayerNo::DEFAULT, at);
    }
    GoalPoint* goal_ = nullptr;
};

TEST_F(GoalPointTest, ClearsWhenTheFourthDistinctPartIsInside) {
    // Other tags never count, however many come in.
    Body("Rock", "Rock", LayerNo::ROCK, {0.5f, 0.5f});
    Body("Enemy", "Enemy", LayerNo::DEFAULT, {-0.5f, 0.5f});
    GameObject* a = Part("Head", {-0.6f, 0});
    // A second collider brings a second entry for the same object. Counting colliders would make
    // four with the other two parts and clear the stage too early.
    a->AddComponent<CircleCollider2D>()->SetRadius(0.15f);  // two colliders, one object
    Part("Body", {0, 0});
    Part("ArmL", {0.6f, 0});
    Frames(3);
    EXPECT_EQ(goal_->objList.size(), 3u);
    EXPECT_EQ(gm()->gameState, GameState::Started) << "three parts do not clear";

    // A part that leaves and comes back counts once at a time.
    MoveTo(a, {10, 0});
    Frames(2);
    EXPECT_EQ(goal_->objList.size(), 2u);
    MoveTo(a, {-0.6f, 0});
    Frames(2);
    EXPECT_EQ(goal_->objList.size(), 3u);
    EXPECT_EQ(gm()->gameState, GameState::Started);

    Part("ArmR", {0, -0.6f});
    Frames(2);
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
}

TEST_F(GoalPointTest, APartDestroyedInsideNoLongerCounts) {
    GameObject* lost = Part("Lost", {0, 0.6f});
    Part("A", {-0.6f, 0});
    Part("B", {0.6f, 0});
    Frames(2);
    // Four parts enter in all, but never four at once: with this one gone, A, B and C make three.
    // An entry left behind for it would let C clear the stage.
    GameObject::Destroy(lost);  // destroyed inside: it never reports leaving
    Frames(2);
    Part("C", {0, -0.6f});
    Frames(2);
    EXPECT_EQ(goal_->objList.size(), 3u);
    EXPECT_EQ(gm()->gameState, GameState::Started);
}

}  // namespace
}  // namespace pomki::test
