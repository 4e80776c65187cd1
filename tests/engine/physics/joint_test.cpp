/*
 * Builds small scenes with spring, wheel and hinge joints, steps them for a set number of frames
 * and measures where the bodies end up. A test sets up the bodies and the joint, calls Frames(),
 * then compares positions, angles and speeds with values that follow from the geometry. Sixty
 * frames make one second, so a speed in degrees per second can also be checked as degrees turned.
 * Gravity is off on the bodies hung on springs and on the motor-driven arm, so that the joint
 * alone moves them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_test_world.h"
#include "platform/log/log.h"
#include "platform/physics2d/hinge_joint2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/spring_joint2d.h"
#include "platform/physics2d/wheel_joint2d.h"

namespace pomki::test {
namespace {

class Joint2DTest : public PhysicsWorldTest {};

float DistanceTo(const Rigidbody2D& rb, Vector2 p) {
    return Vector2::Distance(rb.position(), p);
}

TEST_F(Joint2DTest, SpringPullsToItsDistanceFromAWorldPoint) {
    // Starts 0.5 m below the anchor point, closer than the spring's 2 m, so the spring has to push
    // the ball outwards, down to about y = -2.
    Rigidbody2D* ball = Ball("Ball", {0, -0.5f});
    ball->SetGravityScale(0);
    auto* spring = ball->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetConnectedAnchor({0, 0});  // no connected body: a world point
    spring->SetDistance(2);
    spring->SetFrequency(2);
    spring->SetDampingRatio(1);
    Frames(300);
    EXPECT_NEAR(DistanceTo(*ball, {0, 0}), 2, 0.01f);
    EXPECT_NEAR(ball->position().x, 0, 1e-3);
    EXPECT_LT(ball->position().y, 0);
}

TEST_F(Joint2DTest, SpringWithAutomaticDistanceKeepsTheDistanceItWasMadeAt) {
    Rigidbody2D* anchor = Box("Anchor", {0, 0});
    anchor->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* ball = Ball("Ball", {3, 0});
    ball->SetGravityScale(0);
    auto* spring = ball->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(anchor);
    spring->SetFrequency(3);
    spring->SetDampingRatio(1);
    Frames(1);
    // The distance is read after a frame has run: the ball at x = 3 and the anchor at 0 give 3
    // without any SetDistance call.
    EXPECT_NEAR(spring->distance(), 3, 1e-4);
    // Pulled out and let go, it comes back to 3 m.
    ball->SetVelocity({4, 0});
    Frames(240);
    EXPECT_NEAR(DistanceTo(*ball, {0, 0}), 3, 0.01f);
}

TEST_F(Joint2DTest, DisabledSpringDoesNotPullUntilEnabled) {
    Rigidbody2D* grabbed = Box("Grabbable", {4, 0});
    grabbed->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* spine = Ball("Spine", {0, 0});
    spine->SetGravityScale(0);
    auto* spring = spine->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetEnabled(false);
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetDistance(0.5f);
    spring->SetFrequency(2);
    spring->SetDampingRatio(1);
    Frames(60);
    // An exact comparison works here: without gravity or a working spring nothing moves the body
    // off 0.
    EXPECT_EQ(spine->position().x, 0);
    // The grab: enabled, connected to the object's body at its centre.
    spring->SetEnabled(true);
    // The connection is made on a spring that is already enabled, so a change to a live joint has
    // to take effect. With a connected body the anchor (0, 0) means that body's centre, not the
    // world origin.
    spring->SetConnectedBody(grabbed);
    spring->SetConnectedAnchor({0, 0});
    Frames(300);
    // The grabbed body stands at x = 4 and the spring keeps 0.5 m, so the spine stops at 4 - 0.5 =
    // 3.5.
    EXPECT_NEAR(spine->position().x, 3.5f, 0.02f);
}

// One motor speed in degrees per second, its sign giving the direction. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct WheelCase {
    const char* name;
    float speed;
};

class Joint2DWheelTest : public Joint2DTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(Joint2DWheelTest, MotorTurnsTheWheelAtItsSpeed) {
    Rigidbody2D* chassis = Box("Chassis", {0, 0}, {2, 0.5f});
    chassis->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* wheel = Ball("Wheel", {1, -0.5f}, 0.4f);
    auto* joint = chassis->gameObject()->AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(wheel);
    // The anchor is in the chassis's own space. The chassis sits at the origin, so (1, -0.5) is
    // exactly the wheel's centre.
    joint->SetAnchor({1, -0.5f});
    joint->SetUseMotor(true);
    joint->SetMotor({GetParam().speed, 10000});
    Frames(60);
    EXPECT_NEAR(wheel->angularVelocity(), GetParam().speed, 0.5f);
    EXPECT_NEAR(joint->jointSpeed(), GetParam().speed, 0.5f);
    // It turned and stayed on its axle.
    float before = wheel->rotation();
    // The first second lets the wheel get up to speed. Over this one it should turn by its speed
    // in degrees, for example 200 for "forward" and -90 for "back".
    Frames(60);
    EXPECT_NEAR(wheel->rotation() - before, GetParam().speed, 1);
    EXPECT_NEAR(wheel->position().x, 1, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Joint2DWheelTest,
                         testing::Values(WheelCase{"forward", 200}, WheelCase{"back", -90}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Joint2DTest, PositiveWheelSpeedRollsTheCarLeft) {
    Ground(0);
    Rigidbody2D* chassis = Box("Chassis", {0, 1}, {2, 0.4f});
    for (float x : {-0.8f, 0.8f}) {
        Rigidbody2D* wheel = Ball("Wheel", {x, 0.5f}, 0.4f);
        auto* joint = chassis->gameObject()->AddComponent<WheelJoint2D>();
        joint->SetConnectedBody(wheel);
        // The chassis is at y = 1, so an anchor 0.5 below it meets the wheel's centre at y = 0.5.
        joint->SetAnchor({x, -0.5f});
        joint->SetUseMotor(true);
        joint->SetMotor({200, 10000});
    }
    Frames(120);
    // A positive speed turns the wheels anticlockwise, which rolls them towards -x. At 200 degrees
    // per second a 0.4 m wheel covers about 1.4 m each second, so two seconds leave room beyond
    // the 1 m asked for.
    EXPECT_LT(chassis->position().x, -1);
}

TEST_F(Joint2DTest, HingeHoldsItsLimit) {
    // A plank pinned at its left end to the world, falling to its lower limit.
    Rigidbody2D* plank = Box("Plank", {1, 0}, {2, 0.2f});
    auto* hinge = plank->gameObject()->AddComponent<HingeJoint2D>();
    // The plank is 2 m long and centred at x = 1, so its local (-1, 0) is the left end, at the
    // world origin.
    hinge->SetAnchor({-1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    Frames(180);
    // Gravity swings the free right end down, which is a clockwise and so negative angle. The
    // plank comes to rest on the lower limit, -30.
    EXPECT_NEAR(plank->rotation(), -30, 1);
    EXPECT_NEAR(hinge->jointAngle(), -30, 1);
    // Its pinned end stays where it was.
    Vector2 pin = plank->position() + mathf::Rotate({-1, 0}, plank->rotation());
    EXPECT_NEAR(pin.x, 0, 0.01f);
    EXPECT_NEAR(pin.y, 0, 0.01f);
    // Freed of the limit, it swings on down.
    hinge->SetUseLimits(false);
    Frames(30);
    EXPECT_LT(plank->rotation(), -60);
}

TEST_F(Joint2DTest, HingeMotorTurnsTheBodyAboutThePin) {
    Rigidbody2D* arm = Box("Arm", {1, 0}, {2, 0.2f});
    arm->SetGravityScale(0);
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90, 1000});
    Frames(60);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 0.5f);
    // The arm starts from rest, so the tolerance of 3 degrees leaves room for the motor getting up
    // to speed.
    EXPECT_NEAR(arm->rotation(), 90, 3);
}

TEST_F(Joint2DTest, JointWithoutABodyOnItsObjectSaysSoOnce) {
    // Capturing starts before the joint is added, so a message counts whether it comes on adding
    // or in one of the three frames.
    LogCapture log;
    GameObject* o = Make("Loose", {0, 0});
    o->AddComponent<HingeJoint2D>();
    Frames(3);
    EXPECT_EQ(log.Count("needs a Rigidbody2D"), 1);
}

TEST_F(Joint2DTest, JointToADestroyedBodyHoldsOnToTheWorld) {
    Rigidbody2D* post = Box("Post", {0, 0});
    post->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* plank = Box("Plank", {1, 0}, {2, 0.2f});
    auto* hinge = plank->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(post);
    hinge->SetAnchor({-1, 0});
    // Lets the hinge work against the post first, so that the destruction hits a joint in use.
    Frames(30);
    World::Get().DestroyImmediate(post->gameObject());
    Frames(60);
    EXPECT_EQ(hinge->connectedBody(), nullptr);
    Vector2 pin = plank->position() + mathf::Rotate({-1, 0}, plank->rotation());
    // The post stood at the origin, so a hinge now held by the world must keep the pin at that
    // same point.
    EXPECT_NEAR(pin.x, 0, 0.02f);
    EXPECT_NEAR(pin.y, 0, 0.02f);
}

}  // namespace
}  // namespace pomki::test
