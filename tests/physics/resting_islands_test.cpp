#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "physics/world_helpers.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddGround;
using test::kStep;
using test::StepFor;

// The deepest overlap of the body's contacts (negative: overlapping).
float DeepestOverlap(const PhysicsWorld& world, BodyId body) {
    std::vector<ShapeContact> found(16);
    int n = world.GetContacts(body, found);
    float deepest = 0;
    for (int i = 0; i < n; ++i) deepest = std::min(deepest, found[i].point.separation);
    return deepest;
}

// A light board under a heavy stack: the heavy top keeps the board pressed into the ground
// deeper than Box2D's position pass accepts for sleep, as a tall pile of drawn lines (each
// heavier than the last) does.
struct HeavyStack {
    PhysicsWorld world;
    BodyId board, weight;
    explicit HeavyStack(float weightMass) {
        AddGround(world);
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = {0.0f, 0.125f};
        def.mass = 1.0f;
        board = world.CreateBody(def);
        AddBox(world, board, {4.0f, 0.25f});
        def.position = {0.0f, 0.75f};
        def.mass = weightMass;
        weight = world.CreateBody(def);
        AddBox(world, weight, {3.0f, 1.0f});
    }
};

TEST(RestingIslandsTest, AStillPileSleepsThoughItsOverlapStaysOpen) {
    HeavyStack pile(50.0f);
    StepFor(pile.world, 1.0f);
    ASSERT_LT(DeepestOverlap(pile.world, pile.board), -0.015f)
        << "deeper than Box2D's own sleep allows";
    StepFor(pile.world, 2.0f);
    EXPECT_FALSE(pile.world.IsAwake(pile.board));
    EXPECT_FALSE(pile.world.IsAwake(pile.weight));
    const Vector2 at = pile.world.Position(pile.weight);
    StepFor(pile.world, 1.0f);
    EXPECT_EQ(pile.world.Position(pile.weight), at) << "asleep, it stays put";

    // A box dropped on it wakes the whole island.
    BodyId box = AddBody(pile.world, BodyType::Dynamic, {1.0f, 3.0f});
    AddBox(pile.world, box, {0.5f, 0.5f});
    StepFor(pile.world, 1.0f);
    EXPECT_TRUE(pile.world.IsAwake(pile.board));
}

TEST(RestingIslandsTest, ABoardSqueezedOutWithoutSpeedIsNotFrozen) {
    // Under a far heavier weight the board is squeezed out sideways by the position pass,
    // which moves bodies without giving them speed: still by its speed, moving by its place.
    HeavyStack pile(1000.0f);
    StepFor(pile.world, 2.0f);
    ASSERT_LT(pile.world.LinearVelocity(pile.board).magnitude(), 0.01f);
    const float x = pile.world.Position(pile.board).x;
    StepFor(pile.world, 2.0f);
    EXPECT_TRUE(pile.world.IsAwake(pile.board));
    EXPECT_GT(std::abs(pile.world.Position(pile.board).x - x), 0.02f);
}

TEST(RestingIslandsTest, ABodyPushedEveryStepStaysAwakeUntilThePushesStop) {
    PhysicsWorld world;
    AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 0.5f});
    AddBox(world, box, {1.0f, 1.0f});
    for (int i = 0; i < 180; ++i) {
        world.ApplyForceToCenter(box, {0.0f, 0.0f});
        world.Step(kStep);
    }
    EXPECT_TRUE(world.IsAwake(box)) << "a force each step, however small, keeps it awake";
    StepFor(world, 1.0f);
    EXPECT_FALSE(world.IsAwake(box));
}

}  // namespace
}  // namespace pomki
