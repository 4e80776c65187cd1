/*
 * Checks the force a point effector gives to bodies inside its trigger circle. Zone() builds the
 * effector at the origin and Floating() builds weightless 1 kg bodies, so after some frames a
 * body's velocity shows directly how hard and which way it was pushed.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"
#include "platform/physics2d/point_effector2d.h"

namespace pomki::test {
namespace {

class PointEffectorTest : public PhysicsWorldTest {
  protected:
    // A fixed round zone at the origin pushing with `force`.
    PointEffector2D* Zone(float force, float radius = 2) {
        GameObject* zone = Make("Zone", {0, 0});
        auto* c = zone->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        // As a trigger the circle lets bodies move through it instead of knocking them out by
        // contact.
        c->SetIsTrigger(true);
        auto* e = zone->AddComponent<PointEffector2D>();
        e->forceMagnitude = force;
        return e;
    }
    Rigidbody2D* Floating(const std::string& name, Vector2 at) {
        Rigidbody2D* rb = Ball(name, at, 0.2f);
        rb->SetGravityScale(0);
        rb->SetMass(1);
        return rb;
    }
};

TEST_F(PointEffectorTest, PushesEachBodyOnceAStepAlongTheLineFromItsCentre) {
    Zone(6);
    Rigidbody2D* one = Floating("One", {1, 0});
    Rigidbody2D* two = Floating("Two", {0, -1});
    // A second collider on the body: still one push a step.
    GameObject* extra = Make("Extra", {0, -1.1f}, two->gameObject());
    // This circle lies inside the zone too, so a push for each collider would give the body twice
    // the speed.
    extra->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    // Sets the mass again after the extra collider is added, so both bodies weigh 1 kg and their
    // speeds can be compared.
    two->SetMass(1);
    Frames(30);
    // 6 N on 1 kg over about half a second of steps inside.
    EXPECT_GT(one->velocity().x, 1);
    EXPECT_NEAR(one->velocity().y, 0, 1e-4f);
    EXPECT_NEAR(two->velocity().x, 0, 1e-3f);
    EXPECT_NEAR(-two->velocity().y, one->velocity().x, 0.05f) << "as hard as a one-collider body";
}

TEST_F(PointEffectorTest, PullsWithANegativeMagnitudeAndSkipsMaskedLayers) {
    PointEffector2D* zone = Zone(-6);
    // Every layer bit but 3, so the body moved to layer 3 below is left alone.
    zone->colliderMask = ~(1 << 3);
    Rigidbody2D* pulled = Floating("Pulled", {1.5f, 0});
    Rigidbody2D* masked = Floating("Masked", {0, 1.5f});
    masked->gameObject()->SetLayer(3);
    Frames(10);
    // A pull of 6 N on 1 kg for a sixth of a second gives about -1 m/s, well past the -0.5 asked
    // for.
    EXPECT_LT(pulled->velocity().x, -0.5f);
    EXPECT_FLOAT_EQ(masked->velocity().magnitude(), 0);
}

}  // namespace
}  // namespace pomki::test
