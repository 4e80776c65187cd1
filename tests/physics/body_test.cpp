/*
 * Exercises physics bodies through the world's public calls: falling and sleep, mass and inertia,
 * disabling, non-finite input, destruction and geometry changes. Each test builds a world of its
 * own, gives bodies their shapes, steps where motion or contacts matter and reads the state back
 * through the ids it was handed. The contact report describes the last step, so disabling or
 * enabling a body shows there only after another Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/world_helpers.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddGround;
using test::kStep;
using test::StepFor;

TEST(BodyTest, FallingBoxLandsOnTheGroundAndGoesToSleep) {
    PhysicsWorld world;
    AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.3f, 4.0f}, 0.2f);
    AddBox(world, box, {1.0f, 1.0f});

    // The box centre has about 3.5 m to fall, which takes some 0.85 s at 9.8 m/s². After 0.5 s it
    // is still in the air at about 4.9 m/s downwards.
    StepFor(world, 0.5f);
    EXPECT_LT(world.LinearVelocity(box).y, -3.0f);  // still falling freely

    StepFor(world, 4.0f);
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
    // The remainder folds the angle to the nearest quarter turn, so the box may rest on any of its
    // four sides: an angle of 1.58 leaves about 0.009.
    EXPECT_NEAR(std::remainder(world.Angle(box), std::numbers::pi_v<float> / 2), 0.0f,
                0.01f);  // settled flat
    EXPECT_NEAR(world.LinearVelocity(box).magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(world.IsAwake(box));
}

TEST(BodyTest, DensityGivesMassAndExplicitMassOverridesIt) {
    PhysicsWorld world;
    BodyId body = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    ShapeDef dense;
    dense.density = 3.0f;
    // A 1 x 2 box whose centre sits half a metre right of the body origin.
    world.CreateShape(body, BoxGeometry{{0.5f, 0.0f}, {1.0f, 2.0f}, 0.0f}, dense);
    // Density 3 times area 2 gives mass 6. The inertia is taken about the centre of mass, 6 * 5 /
    // 12 = 2.5, so the half-metre offset adds nothing to it.
    EXPECT_FLOAT_EQ(world.Mass(body), 6.0f);
    EXPECT_FLOAT_EQ(world.Inertia(body), 6.0f * (1.0f + 4.0f) / 12.0f);

    world.SetMass(body, 2.0f);
    EXPECT_FLOAT_EQ(world.Mass(body), 2.0f);
    // The inertia scales with the mass, 2.5 * 2 / 6 = 0.83, while the centre stays where the shape
    // puts it.
    EXPECT_NEAR(world.Inertia(body), 2.0f * 5.0f / 12.0f, 1e-5f);
    EXPECT_NEAR(world.LocalCenter(body).x, 0.5f, 1e-6f);

    // Neither a density change, a new shape nor a type round trip undoes it.
    world.SetDensity(world.Shapes(body)[0], 10.0f);
    AddBox(world, body, {0.2f, 0.2f});
    world.SetType(body, BodyType::Kinematic);
    world.SetType(body, BodyType::Dynamic);
    world.SetFixedRotation(body, true);
    world.SetFixedRotation(body, false);
    EXPECT_FLOAT_EQ(world.Mass(body), 2.0f);

    // Zero drops the explicit mass and lets the densities count again: 10 * 2 for the first box
    // and 0.04 for the 0.2 x 0.2 one.
    world.SetMass(body, 0.0f);
    EXPECT_NEAR(world.Mass(body), 20.0f + 0.04f, 1e-4f);
}

TEST(BodyTest, ExplicitMassDecidesHowFarAnImpulseMovesABody) {
    // Without gravity, and with the boxes 5 m apart, only the impulse acts: 2 / 1 = 2 for the
    // light body and 2 / 4 = 0.5 for the heavy one.
    PhysicsWorld world({Vector2(0.0f, 0.0f)});
    BodyDef light;
    light.type = BodyType::Dynamic;
    light.mass = 1.0f;
    BodyDef heavy = light;
    heavy.mass = 4.0f;
    heavy.position = {0.0f, 5.0f};
    BodyId a = world.CreateBody(light);
    BodyId b = world.CreateBody(heavy);
    AddBox(world, a, {1.0f, 1.0f});
    AddBox(world, b, {1.0f, 1.0f});
    world.ApplyLinearImpulseToCenter(a, {2.0f, 0.0f});
    world.ApplyLinearImpulseToCenter(b, {2.0f, 0.0f});
    world.Step(kStep);
    EXPECT_NEAR(world.LinearVelocity(a).x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.LinearVelocity(b).x, 0.5f, 1e-5f);
}

TEST(BodyTest, ExplicitMassOnABodyWithoutDensityStillTurns) {
    PhysicsWorld world;
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.mass = 2.0f;
    BodyId body = world.CreateBody(def);
    ShapeDef weightless;
    weightless.density = 0.0f;
    AddBox(world, body, {1.0f, 1.0f}, weightless);
    EXPECT_FLOAT_EQ(world.Mass(body), 2.0f);
    // The shape has no mass of its own to scale, yet the inertia still follows its size: 2 * (1 +
    // 1) / 12 is a third.
    EXPECT_NEAR(world.Inertia(body), 2.0f * 2.0f / 12.0f, 1e-5f);
}

TEST(BodyTest, DisabledBodyTakesPartInNoContactAndNoQuery) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 0.45f});  // sunk into the ground
    ShapeId boxShape = AddBox(world, box, {1.0f, 1.0f});
    world.Step(kStep);
    ASSERT_EQ(world.Contacts().begins.size(), 1u);

    world.SetEnabled(box, false);
    const Vector2 held = world.Position(box);
    world.Step(kStep);
    EXPECT_EQ(world.Contacts().ends.size(), 1u);
    for (int i = 0; i < 30; ++i) {
        world.Step(kStep);
        EXPECT_TRUE(world.Contacts().begins.empty());
        EXPECT_TRUE(world.Contacts().stays.empty());
    }
    EXPECT_EQ(world.Position(box).y, held.y);  // not simulated: did not fall
    ShapeContact contacts[4];
    EXPECT_EQ(world.GetContacts(boxShape, contacts), 0);
    EXPECT_EQ(world.OverlapBox({0.0f, 0.5f}, {2.0f, 2.0f}, 0.0f), std::vector<ShapeId>{ground});
    EXPECT_TRUE(world.OverlapShape(ground).empty());
    // The ray goes from y = 3 down to 0.5 and stops short of the ground at 0. It can only hit the
    // box, whose top is near 0.95, which makes it a clear sign of whether the box takes part.
    EXPECT_FALSE(world.RayCast({0.0f, 3.0f}, {0.0f, -1.0f}, 2.5f).has_value());
    EXPECT_FALSE(world.Distance(boxShape, ground).valid);

    world.SetEnabled(box, true);
    world.Step(kStep);
    EXPECT_EQ(world.Contacts().begins.size(), 1u);
    EXPECT_EQ(world.OverlapShape(ground), std::vector<ShapeId>{boxShape});
    ASSERT_TRUE(world.RayCast({0.0f, 3.0f}, {0.0f, -1.0f}, 2.5f).has_value());
    EXPECT_EQ(world.RayCast({0.0f, 3.0f}, {0.0f, -1.0f}, 2.5f)->shape, boxShape);
}

TEST(BodyTest, NonFiniteInputIsRefusedAndLeavesTheWorldSound) {
    LogCapture log;
    PhysicsWorld world;
    AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 2.0f});
    AddBox(world, box, {1.0f, 1.0f});
    BodyId other = AddBody(world, BodyType::Dynamic, {0.5f, 4.0f});
    AddBox(world, other, {1.0f, 1.0f});

    world.ApplyForceToCenter(box, {NAN, 0.0f});
    world.SetLinearVelocity(box, {INFINITY, 0.0f});
    EXPECT_EQ(log.Count("non-finite"), 2);
    // The two calls above each log a refusal and leave the body enabled. A non-finite transform
    // goes further and disables the body.
    world.SetTransform(box, {NAN, 1.0f}, 0.0f);
    EXPECT_TRUE(log.Contains("taken out of the simulation"));
    EXPECT_FALSE(world.IsEnabled(box));

    StepFor(world, 3.0f);
    EXPECT_TRUE(std::isfinite(world.Position(other).y));
    // The first box spans x from -0.5 to 0.5 and this one from 0 to 1, so it would have come down
    // on the first box had that still been simulated.
    EXPECT_NEAR(world.Position(other).y, 0.5f, 0.05f);  // landed on the ground, not on a NaN box

    world.SetEnabled(box, true);  // still at its last finite place
    EXPECT_TRUE(world.IsEnabled(box));
}

TEST(BodyTest, DestroyedBodyTakesItsShapesAndJointsWithIt) {
    PhysicsWorld world;
    BodyId a = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    BodyId b = AddBody(world, BodyType::Dynamic, {1.0f, 0.0f});
    ShapeId shape = AddBox(world, a, {1.0f, 1.0f});
    RevoluteJointDef hinge;
    hinge.bodyA = a;
    hinge.bodyB = b;
    JointId joint = world.CreateJoint(hinge);
    ASSERT_TRUE(world.IsValid(joint));

    world.Destroy(a);
    EXPECT_FALSE(world.IsValid(a));
    EXPECT_FALSE(world.IsValid(shape));
    EXPECT_FALSE(world.IsValid(joint));
    world.Destroy(b);  // its joint list no longer names the dead joint
    EXPECT_FALSE(world.IsValid(b));

    // Slots are reused, ids are not: a stale id stays absent.
    BodyId reused = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    // The slot freed last is handed out first: a's was freed, then b's, so the new body gets b's
    // index. The old id stays invalid all the same, so an index alone does not identify a body.
    EXPECT_EQ(reused.index, b.index);
    EXPECT_FALSE(world.IsValid(b));
    EXPECT_FLOAT_EQ(world.Position(b).x, 0.0f);
}

TEST(BodyTest, DegenerateOutlineGivesAShapeWithoutPieces) {
    LogCapture log;
    PhysicsWorld world;
    BodyId body = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    ShapeId line =
        world.CreateShape(body, PolygonGeometry{{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}}});
    EXPECT_TRUE(world.IsValid(line));
    EXPECT_EQ(world.PieceCount(line), 0);
    EXPECT_TRUE(log.lines().empty());

    // The new outline is an L of area 3 * 1 + 1 * 2 = 5. It is not convex, so it needs at least
    // two pieces, and the body's mass follows the new area.
    world.SetGeometry(line, PolygonGeometry{{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}});
    EXPECT_GE(world.PieceCount(line), 2);
    EXPECT_NEAR(world.Mass(body), 5.0f, 1e-4f);
}

}  // namespace
}  // namespace pomki
