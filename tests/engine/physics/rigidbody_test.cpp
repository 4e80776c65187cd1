/*
 * Runs 2D bodies in a small physics world and checks the pose, velocity, mass, sleep state and
 * query results that come out. Tests build objects with the fixture's helpers, change a body
 * through its component or its transform, and call Frames to let the simulation run. The same
 * motion is then read back from the body, from the transform and through overlap or ray queries,
 * which have to agree. Some effects show at once, such as an impulse or a sync, and others only
 * after a step, so the place of each Frames call is part of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/physics_test_world.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics2d.h"

namespace pomki::test {
namespace {

// One physics step in seconds. It has to match the time that one call of Frames(1) simulates: 60
// frames at speed 2 move a body 2 units.
constexpr float kStep = 1.0f / 60.0f;

class Rigidbody2DTest : public PhysicsWorldTest {};

// A stroke being drawn: a body that is not simulated, with a piece collider on
// a child, inside a trigger zone (which would report it without pushing it).
TEST_F(Rigidbody2DTest, NotSimulatedTouchesNothingAndFallsOneFrameAfterSwitchingOn) {
    Ground(0);
    GameObject* zone = Make("Zone", {0, 1});
    // Layer 9 keeps the zone out of the rays below, whose mask 1 << 0 takes layer 0 only.
    zone->SetLayer(9);
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* line = Make("Line", {0, 1});
    auto* rb = line->AddComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    auto* lineLog = line->AddComponent<ContactLog>();
    GameObject* piece = Make("Piece", {0, 1}, line);
    // The collider sits on the child while the body sits on the parent, so switching the parent's
    // body off has to take the child's collider out as well.
    piece->AddComponent<CircleCollider2D>()->SetRadius(0.1f);

    Frames(3);
    EXPECT_EQ(line->transform().position().y, 1);
    EXPECT_THAT(zoneLog->lines, testing::IsEmpty());
    EXPECT_THAT(lineLog->lines, testing::IsEmpty());
    // The query does report triggers, so the missing "Piece" comes from the body not being
    // simulated and not from the query's own filter.
    EXPECT_THAT(ColliderNames(Physics2D::OverlapBoxAll({0, 1}, {0.05f, 0.05f}, 0)),
                testing::ElementsAre("Zone"));
    // The ray starts at y 2 and is 1.5 long, so it ends at 0.5, above the ground. The piece at y 1
    // is the one thing on layer 0 it could hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {0, -1}, 1.5f, 1 << 0));

    rb->SetSimulated(true);
    Frames(1);
    EXPECT_LT(line->transform().position().y, 1);
    EXPECT_THAT(ColliderNames(Physics2D::OverlapBoxAll({0, 1}, {0.05f, 0.05f}, 0)),
                testing::UnorderedElementsAre("Zone", "Piece"));
    EXPECT_TRUE(Physics2D::Raycast({0, 2}, {0, -1}, 1.5f, 1 << 0));
    // The zone hears the name of the object with the collider, "Piece", while the line hears of
    // the contact because it holds the body.
    EXPECT_THAT(zoneLog->Take(), testing::ElementsAre("TriggerEnter:Piece"));
    EXPECT_THAT(lineLog->Take(), testing::ElementsAre("TriggerEnter:Zone"));
}

TEST_F(Rigidbody2DTest, PoseIsWrittenToTheTransformAfterEachStep) {
    Rigidbody2D* rb = Box("Box", {0, 10});
    // With no gravity and no angular drag the velocities stay constant, so 60 frames give one
    // second of motion: x 0 + 2 = 2, y 10 - 1 = 9, and a turn of 90 degrees.
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    rb->SetVelocity({2, -1});
    rb->SetAngularVelocity(90);
    Frames(60);
    Vector3 p = rb->transform().position();
    // Compared exactly, because the transform must hold the very floats of the body. The expected
    // distances below need a tolerance, since 60 steps add up rounding.
    EXPECT_EQ(p.x, rb->position().x);
    EXPECT_EQ(p.y, rb->position().y);
    EXPECT_NEAR(p.x, 2, 1e-3);
    EXPECT_NEAR(p.y, 9, 1e-3);
    EXPECT_NEAR(rb->transform().rotationZ(), 90, 0.05);
    EXPECT_NEAR(rb->rotation(), 90, 0.05);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3);
}

TEST_F(Rigidbody2DTest, TransformMovedByCodeMovesTheBody) {
    Ground(0);
    Rigidbody2D* rb = Box("Box", {0, 0.5f});
    Frames(30);
    EXPECT_THAT(ColliderNames(Physics2D::OverlapBoxAll({0, 0.5f}, {0.2f, 0.2f}, 0)),
                testing::ElementsAre("Box"));
    rb->transform().SetPosition({4, 3, 0});
    rb->transform().SetRotationZ(30);
    // Hands the changed transform to the body without running a step, so the new pose can be read
    // before gravity has moved it.
    Physics2D::SyncTransforms();
    EXPECT_EQ(rb->position().x, 4);
    EXPECT_EQ(rb->position().y, 3);
    EXPECT_NEAR(rb->rotation(), 30, 1e-4);
    // Off the ground now, it falls from there.
    Frames(1);
    EXPECT_LT(rb->position().y, 3);
    EXPECT_NEAR(rb->position().x, 4, 1e-4);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0.5f}, {0.2f, 0.2f}, 0).empty());
}

TEST_F(Rigidbody2DTest, ChildBodyFollowsItsOwnBodyUnderAMovingParentBody) {
    // A ragdoll's bones: bodies nested in bodies each end up where their body is.
    Rigidbody2D* parent = Box("Parent", {0, 10});
    parent->SetGravityScale(0);
    parent->SetVelocity({1, 0});
    // Make places the object in world space even under a parent, so the child starts at y 8 and
    // not at 18.
    GameObject* childObject = Make("Child", {0, 8}, parent->gameObject());
    auto* child = childObject->AddComponent<Rigidbody2D>();
    childObject->AddComponent<CircleCollider2D>();
    // 30 frames are half a second, so the parent at speed 1 reaches x 0.5. A child dragged along
    // by the hierarchy would show the same x instead of 0.
    Frames(30);
    EXPECT_NEAR(parent->transform().position().x, 0.5f, 1e-4);
    EXPECT_NEAR(childObject->transform().position().x, child->position().x, 1e-4);
    EXPECT_NEAR(childObject->transform().position().y, child->position().y, 1e-4);
    // It fell on its own and did not ride along with the parent.
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_LT(child->position().y, 7.5f);
}

// One way of getting a mass. With autoMass the density counts and the explicit mass of 3 is
// ignored; without it, the other way round.
struct MassCase {
    const char* name;
    bool autoMass;
    float density;
    float expected;
};

// Joins the physics fixture with a parameter, so that the cases can use helpers such as Box.
class Rigidbody2DMassTest : public Rigidbody2DTest, public testing::WithParamInterface<MassCase> {};

TEST_P(Rigidbody2DMassTest, MassIsExplicitOrFromDensities) {
    const MassCase& c = GetParam();
    Rigidbody2D* rb = Box("Box", {0, 5}, {2, 1});
    rb->gameObject()->GetComponent<BoxCollider2D>()->SetDensity(c.density);
    // Both sources are set in each case, so the flag alone decides. The box is 2 by 1, so density
    // 5 gives 2 * 1 * 5 = 10, against the explicit 3.
    rb->SetMass(3);
    rb->SetUseAutoMass(c.autoMass);
    EXPECT_NEAR(rb->mass(), c.expected, 1e-4);
    // The dump shows the mass the body has.
    const FieldInfo* field = Rigidbody2D::StaticClass().FindField("mass");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->dump(*rb).ToString(), Json::Float(rb->mass()).ToString());
    // And the simulation uses it: an impulse of 6 N·s.
    rb->SetGravityScale(0);
    rb->AddForce({6, 0}, ForceMode2D::Impulse);
    // The impulse divided by the mass is the change of speed: 6 / 3 = 2 in the explicit case and 6
    // / 10 = 0.6 in the density case.
    EXPECT_NEAR(rb->velocity().x, 6 / c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rigidbody2DMassTest,
                         testing::Values(MassCase{"explicit", false, 5, 3},
                                         MassCase{"fromDensity", true, 5, 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Rigidbody2DTest, ForceActsOverOneStepAndImpulseAtOnce) {
    Rigidbody2D* pushed = Box("Pushed", {0, 5});
    Rigidbody2D* kicked = Box("Kicked", {5, 5});
    for (Rigidbody2D* rb : {pushed, kicked}) {
        rb->SetGravityScale(0);
        rb->SetMass(2);
    }
    pushed->AddForce({4, 0});
    kicked->AddForce({4, 0}, ForceMode2D::Impulse);
    // A plain force waits for the next step, so the velocity is still 0 here, while the impulse
    // has already given 4 / 2 = 2.
    EXPECT_EQ(pushed->velocity().x, 0);
    EXPECT_NEAR(kicked->velocity().x, 2, 1e-5);
    Frames(1);
    // Force 4 on mass 2 accelerates by 2, and one step of 1/60 s turns that into a speed of about
    // 0.033.
    EXPECT_NEAR(pushed->velocity().x, 4 / 2.0f * kStep, 1e-5);
    Frames(1);  // a force lasts one step only
    EXPECT_NEAR(pushed->velocity().x, 4 / 2.0f * kStep, 1e-5);
    EXPECT_NEAR(kicked->velocity().x, 2, 1e-5);
}

TEST_F(Rigidbody2DTest, TorqueTurnsOnlyABodyWhoseRotationIsFree) {
    Rigidbody2D* free = Box("Free", {0, 5});
    Rigidbody2D* frozen = Box("Frozen", {5, 5});
    frozen->SetFreezeRotation(true);
    for (Rigidbody2D* rb : {free, frozen}) {
        rb->SetGravityScale(0);
        // Both bodies get the same torque, and the freeze was set beforehand, so any difference in
        // spin comes from the freeze.
        rb->AddTorque(1, ForceMode2D::Impulse);
    }
    Frames(10);
    EXPECT_GT(free->angularVelocity(), 10);
    EXPECT_GT(free->rotation(), 1);
    EXPECT_EQ(frozen->angularVelocity(), 0);
    EXPECT_EQ(frozen->transform().rotationZ(), 0);
}

TEST_F(Rigidbody2DTest, MovePositionGetsAKinematicBodyThereInOneStep) {
    Rigidbody2D* rb = Box("Mover", {0, 0});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // To arrive within one step the body has to travel 1.5 units in 1/60 s, a speed of 90 units
    // per second along x.
    rb->MovePosition({1.5f, -0.5f});
    rb->MoveRotation(45);
    Frames(1);
    EXPECT_NEAR(rb->position().x, 1.5f, 1e-5);
    EXPECT_NEAR(rb->position().y, -0.5f, 1e-5);
    EXPECT_NEAR(rb->rotation(), 45, 1e-3);
    // The move borrowed the velocity and gave it back.
    EXPECT_EQ(rb->velocity().x, 0);
    EXPECT_EQ(rb->angularVelocity(), 0);
    // Any velocity left over from the move would show here: at 90 units per second, five more
    // frames would carry the body another 7.5 units.
    Frames(5);
    EXPECT_NEAR(rb->position().x, 1.5f, 1e-5);
}

TEST_F(Rigidbody2DTest, KinematicBodyStaysUntilItBecomesDynamic) {
    Rigidbody2D* rb = Box("Bone", {0, 5});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Frames(10);
    // An exact comparison, since gravity must not touch a kinematic body at all.
    EXPECT_EQ(rb->position().y, 5);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(1);
    EXPECT_LT(rb->position().y, 5);
}

TEST_F(Rigidbody2DTest, RestingBodyFallsAsleepAndWakesWhenAsked) {
    Ground(0);
    Rigidbody2D* rb = Box("Box", {0, 0.5f});
    // Two seconds at rest on the ground let the body fall asleep by itself. The WakeUp and Sleep
    // calls after it act at once, with no frame in between.
    Frames(120);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // A teleport wakes it, so that it does not hang in the air.
    rb->transform().SetPosition({0, 3, 0});
    Frames(1);
    EXPECT_TRUE(rb->IsAwake());
    EXPECT_LT(rb->position().y, 3);
}

TEST_F(Rigidbody2DTest, NonFinitePositionTakesTheBodyOutWithoutHarmingOthers) {
    // Capturing starts before the bad position is written, so the message is caught whichever
    // frame reports it.
    LogCapture log;
    Rigidbody2D* lost = Ball("Lost", {0, 5});
    Rigidbody2D* other = Ball("Other", {3, 5});
    Frames(1);
    lost->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 5, 0});
    Frames(30);
    EXPECT_TRUE(log.Contains("non-finite"));
    // The lost body is switched off in the physics server but still has a valid id to ask about.
    EXPECT_FALSE(physics().server().IsEnabled(lost->bodyId()));
    EXPECT_TRUE(std::isfinite(other->position().y));
    EXPECT_LT(other->position().y, 4);
    // Finding the other ball where its body says it is shows that the NaN did not spoil the lookup
    // of colliders either.
    EXPECT_TRUE(Physics2D::OverlapBoxAll({3, other->position().y}, {0.1f, 0.1f}, 0).size() == 1);
}

TEST_F(Rigidbody2DTest, InactiveObjectOrDisabledBodyLeavesTheSimulation) {
    Rigidbody2D* rb = Box("Box", {0, 5});
    rb->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(rb->position().y, 5);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 5}, {0.1f, 0.1f}, 0).empty());
    rb->gameObject()->SetActive(true);
    Frames(1);
    // Kept because the body has already fallen a little. After the component is disabled, the
    // position must stay at exactly this value.
    float y = rb->position().y;
    EXPECT_LT(y, 5);
    EXPECT_EQ(Physics2D::OverlapBoxAll(rb->position(), {0.1f, 0.1f}, 0).size(), 1u);

    // Here the object stays active and only the body component is off, yet its collider has to
    // leave the queries too.
    rb->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(rb->position().y, y);
    EXPECT_TRUE(Physics2D::OverlapBoxAll(rb->position(), {0.1f, 0.1f}, 0).empty());
}

}  // namespace
}  // namespace pomki::test
