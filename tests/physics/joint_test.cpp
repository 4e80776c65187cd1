/*
 * Checks revolute, spring and wheel joints by building small scenes, stepping them and reading the
 * result both from the joint and from the body it moves. HingedBar and SpringRig do the common
 * setup in their constructors: world first, then body and shape, then the joint that needs the
 * body's id. Joint angles and motor speeds are in degrees while body angles and angular velocities
 * are in radians, so body readings are converted before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "physics/world_helpers.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddCircle;
using test::kStep;
using test::StepFor;

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// A bar 2 long hinged to the world at its left end, level, left to fall.
struct HingedBar {
    PhysicsWorld world;
    BodyId bar;
    JointId hinge;

    // Takes only the limit and motor settings from the caller; body B and both anchors are
    // overwritten. The bar's centre is at x = 1 and its half length is 1, so local (-1, 0) is the
    // world origin. The two anchors therefore meet at creation and the joint has no gap to close.
    explicit HingedBar(const RevoluteJointDef& limits) {
        bar = AddBody(world, BodyType::Dynamic, {1.0f, 0.0f});
        AddBox(world, bar, {2.0f, 0.2f});
        RevoluteJointDef def = limits;
        def.bodyB = bar;
        def.localAnchorA = {0.0f, 0.0f};  // a world point: side A is the world
        def.localAnchorB = {-1.0f, 0.0f};
        hinge = world.CreateJoint(def);
    }
};

struct LimitCase {
    float lower, upper;
};

class HingeLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(HingeLimitTest, FallingBarStopsAtTheLowerLimit) {
    RevoluteJointDef def;
    def.enableLimit = true;
    def.lowerAngleDeg = GetParam().lower;
    def.upperAngleDeg = GetParam().upper;
    HingedBar rig(def);
    // Tracks the deepest angle of the whole fall, since the final angle alone would hide an
    // overshoot. With a lower limit of -30 the bar may dip to just above -32 but must finish
    // between -31 and -29.
    float lowest = 0.0f;
    for (int i = 0; i < 180; ++i) {
        rig.world.Step(kStep);
        lowest = std::min(lowest, rig.world.JointAngleDeg(rig.hinge));
    }
    EXPECT_GT(lowest, GetParam().lower - 2.0f);
    EXPECT_NEAR(rig.world.JointAngleDeg(rig.hinge), GetParam().lower, 1.0f);
    // Side A is the world, which does not turn, so the joint angle and the bar's own angle must
    // agree.
    EXPECT_NEAR(rig.world.Angle(rig.bar) * kRadToDeg, GetParam().lower, 1.0f);
    // The pivot holds: the bar's left end stays at the world anchor.
    EXPECT_NEAR(rig.world.WorldPoint(rig.bar, {-1.0f, 0.0f}).magnitude(), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeLimitTest,
                         testing::Values(LimitCase{-30.0f, 30.0f}, LimitCase{-10.0f, 45.0f},
                                         LimitCase{-60.0f, 0.0f}));

// The counterpart to the limit cases: the same bar gets below -80 degrees, past the lowest limit
// tried above (-60), in fewer steps. So it is the limit that stops the bar there, not a lack of
// time.
TEST(JointTest, HingeWithoutLimitSwingsPastThem) {
    HingedBar rig(RevoluteJointDef{});
    float lowest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        rig.world.Step(kStep);
        lowest = std::min(lowest, rig.world.JointAngleDeg(rig.hinge));
    }
    EXPECT_LT(lowest, -80.0f);
}

TEST(JointTest, HingeMotorTurnsInDegreesPerSecond) {
    PhysicsWorld world({Vector2(0.0f, 0.0f)});
    BodyId wheel = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    AddCircle(world, wheel, 0.5f);
    RevoluteJointDef def;
    def.bodyB = wheel;
    def.enableMotor = true;
    def.motorSpeedDeg = -120.0f;
    def.maxMotorTorque = 1000.0f;
    JointId motor = world.CreateJoint(def);
    StepFor(world, 0.5f);
    // The wheel hangs on the world, so its speed relative to side A is its own speed. Negative
    // means clockwise.
    EXPECT_NEAR(world.JointSpeedDeg(motor), -120.0f, 1.0f);
    EXPECT_NEAR(world.AngularVelocity(wheel) * kRadToDeg, -120.0f, 1.0f);
}

// A ball on a spring fixed to the world at the origin, no gravity.
struct SpringRig {
    PhysicsWorld world{WorldDef{Vector2(0.0f, 0.0f)}};
    BodyId ball;
    JointId spring;

    // The def is taken by value so that body B can be filled in here, after the ball exists; the
    // rest stays as the test set it.
    explicit SpringRig(SpringJointDef def, Vector2 start = {4.0f, 0.0f}) {
        ball = AddBody(world, BodyType::Dynamic, start);
        AddCircle(world, ball, 0.2f);
        def.bodyB = ball;
        spring = world.CreateJoint(def);
    }
    // Distance from the origin, which is the spring's length only while side A is anchored there.
    // The test that moves the spring to another body measures from that body instead.
    float Stretch() const { return world.Position(ball).magnitude(); }
};

TEST(JointTest, SpringPullsTowardsItsLengthAndSettlesThere) {
    SpringJointDef def;
    def.autoLength = false;
    def.length = 2.0f;
    def.frequencyHz = 2.0f;
    def.dampingRatio = 0.7f;
    SpringRig rig(def);
    rig.world.Step(kStep);
    EXPECT_LT(rig.world.LinearVelocity(rig.ball).x, 0.0f);  // pulled in at once
    // At 2 Hz and damping 0.7 the swing fades at about 0.7 * 2 * pi * 2 = 8.8 per second, so after
    // 3 seconds nothing visible is left of the first stretch of 2.
    StepFor(rig.world, 3.0f);
    EXPECT_NEAR(rig.Stretch(), 2.0f, 0.02f);
}

TEST(JointTest, AutoLengthKeepsTheDistanceAtCreation) {
    SpringJointDef def;  // automatic length
    def.frequencyHz = 3.0f;
    def.dampingRatio = 1.0f;
    SpringRig rig(def, {3.0f, 0.0f});
    // std::get_if gives null for a null variant pointer as well as for another joint type, so the
    // one assertion below covers both.
    const auto* settled = std::get_if<SpringJointDef>(rig.world.Def(rig.spring));
    ASSERT_NE(settled, nullptr);
    // Creation turns the automatic length into a fixed one in the stored def: the ball starts at
    // (3, 0), so the length reads 3.
    EXPECT_FALSE(settled->autoLength);
    EXPECT_NEAR(settled->length, 3.0f, 1e-5f);
    // A push inwards, so that the spring has to bring the ball back; a ball left at rest would
    // pass with no spring at all.
    rig.world.SetLinearVelocity(rig.ball, {-3.0f, 0.0f});
    StepFor(rig.world, 3.0f);
    EXPECT_NEAR(rig.Stretch(), 3.0f, 0.02f);
}

TEST(JointTest, DisabledSpringDoesNothingUntilEnabled) {
    SpringJointDef def;
    def.autoLength = false;
    def.length = 2.0f;
    def.frequencyHz = 2.0f;
    def.dampingRatio = 0.7f;
    def.enabled = false;
    SpringRig rig(def);
    StepFor(rig.world, 1.0f);
    // Exact equality is meant: with no gravity and no spring force the ball's velocity stays zero
    // and its position never changes.
    EXPECT_FLOAT_EQ(rig.Stretch(), 4.0f);
    rig.world.SetEnabled(rig.spring, true);
    StepFor(rig.world, 3.0f);
    EXPECT_NEAR(rig.Stretch(), 2.0f, 0.02f);
}

TEST(JointTest, SpringCanBeRedefinedOntoAnotherBody) {
    SpringJointDef def;
    def.autoLength = false;
    def.length = 0.5f;
    def.frequencyHz = 2.0f;
    def.dampingRatio = 1.0f;
    SpringRig rig(def);
    BodyId other = AddBody(rig.world, BodyType::Static, {0.0f, 5.0f});
    // Starting from a copy of the stored def keeps the ball as body B and the spring settings;
    // only side A moves. The anchor is then local to the new body, so (0, 0) means the world point
    // (0, 5).
    SpringJointDef moved = std::get<SpringJointDef>(*rig.world.Def(rig.spring));
    moved.bodyA = other;
    moved.localAnchorA = {0.0f, 0.0f};
    ASSERT_TRUE(rig.world.Redefine(rig.spring, moved));
    StepFor(rig.world, 4.0f);
    EXPECT_NEAR(Vector2::Distance(rig.world.Position(rig.ball), {0.0f, 5.0f}), 0.5f, 0.02f);
    rig.world.Destroy(other);
    // Destroying a body takes the joints attached to it along, so the joint's id goes stale
    // without a call of its own.
    EXPECT_FALSE(rig.world.IsValid(rig.spring));
}

struct WheelCase {
    float speedDeg;
};

class WheelMotorTest : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelMotorTest, MotorTurnsTheWheelAtTheSetSpeed) {
    PhysicsWorld world;
    BodyId chassis = AddBody(world, BodyType::Static, {0.0f, 1.0f});
    BodyId wheel = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    AddCircle(world, wheel, 0.5f);
    WheelJointDef def;
    def.bodyA = chassis;
    def.bodyB = wheel;
    // The chassis is at (0, 1), so this anchor lies at the world origin, on the wheel's centre.
    def.localAnchorA = {0.0f, -1.0f};
    def.enableMotor = true;
    def.motorSpeedDeg = GetParam().speedDeg;
    def.maxMotorTorque = 10000.0f;
    JointId joint = world.CreateJoint(def);
    StepFor(world, 1.0f);
    // The tolerance is 2 percent of the set speed: 1.8 for 90 degrees per second, 14.4 for 720.
    EXPECT_NEAR(world.JointSpeedDeg(joint), GetParam().speedDeg,
                0.02f * std::abs(GetParam().speedDeg));
    EXPECT_NEAR(world.AngularVelocity(wheel) * kRadToDeg, GetParam().speedDeg,
                0.02f * std::abs(GetParam().speedDeg));

    world.EnableMotor(joint, false);
    // The wheel is stopped by hand after the motor goes off. If the motor still acted, it would
    // spin the wheel up again within the half second.
    world.SetAngularVelocity(wheel, 0.0f);
    StepFor(world, 0.5f);
    EXPECT_NEAR(world.AngularVelocity(wheel), 0.0f, 1e-4f);
    // The new speed is set while the motor is off and must be in force once it is on. The reversed
    // sign rules out a reading left over from the first run.
    world.SetMotorSpeedDeg(joint, -GetParam().speedDeg);
    world.EnableMotor(joint, true);
    StepFor(world, 1.0f);
    EXPECT_NEAR(world.JointSpeedDeg(joint), -GetParam().speedDeg,
                0.02f * std::abs(GetParam().speedDeg));
}

INSTANTIATE_TEST_SUITE_P(Speeds, WheelMotorTest,
                         testing::Values(WheelCase{90.0f}, WheelCase{-180.0f}, WheelCase{720.0f}));

TEST(JointTest, JointNeedsTwoDifferentExistingBodies) {
    PhysicsWorld world;
    BodyId body = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    RevoluteJointDef same;
    same.bodyA = body;
    same.bodyB = body;
    EXPECT_TRUE(world.CreateJoint(same).IsNull());
    // Both sides left at their default stand for the world, so there is no body to hold.
    RevoluteJointDef worldOnly;
    EXPECT_TRUE(world.CreateJoint(worldOnly).IsNull());
    RevoluteJointDef stale;
    // The slot is in use but the generation is one ahead, so a check of the index alone would
    // wrongly accept this id.
    stale.bodyB = BodyId{body.index, body.generation + 1};
    EXPECT_TRUE(world.CreateJoint(stale).IsNull());
}

}  // namespace
}  // namespace pomki
