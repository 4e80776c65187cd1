/*
 * Puts bodies on a conveyor belt and measures the horizontal speed they gain. The belt keeps a
 * list of the bodies touching it and pushes those slower than its speed of 3, adding about 50/60 =
 * 0.83 per step to a mass of 1. Most checks compare velocity over a single step or after the body
 * has settled, so friction stays small beside the push.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/mechanics/conveyor.h"

namespace pomki::test {
namespace {

class ConveyorTest : public GimmickTest {
  protected:
    // The belt template with its top face at y = 0.
    Conveyor* Belt() {
        GameObject* belt = PlaceAt("Conveyor", {0, -0.2f});
        return belt->GetComponent<Conveyor>();
    }
};

// The switch changes what currentSpeed reports, 3 or 0, but not the push: a box on a belt that is
// off is carried all the same. SetUp runs again for each case so that no earlier belt or box
// remains.
TEST_F(ConveyorTest, PushesARestingBodyUpToItsSpeedWhetherOnOrOff) {
    for (bool on : {true, false}) {
        SetUp();
        Conveyor* belt = Belt();
        belt->isOn = on;
        Rigidbody2D* box = Box({-1, 0.25f})->GetComponent<Rigidbody2D>();
        Frames(40);
        EXPECT_GT(box->velocity().x, 2.5f) << "on " << on;
        // Pushed only while slower than the belt: one step's push past it at most.
        EXPECT_LT(box->velocity().x, 3 + 50.0f / 60 + 0.05f) << "on " << on;
        EXPECT_FLOAT_EQ(belt->currentSpeed(), on ? 3.0f : 0.0f);
    }
}

TEST_F(ConveyorTest, ABodyMovingAgainstTheBeltIsPushedAndAFasterOneIsNot) {
    struct Case {
        float vx;
        bool pushed;
    };
    for (Case c : {Case{-4, true}, Case{0, true}, Case{5, false}}) {
        SetUp();
        Belt();
        GameObject* box = Box({-1, 0.25f});
        Frames(5);  // resting on the belt
        auto* rb = box->GetComponent<Rigidbody2D>();
        rb->SetVelocity({c.vx, 0});
        // The threshold of 0.4 lies between the two effects, so friction alone cannot pass for a
        // push, nor hide one.
        Frames(1);
        // Friction alone slows it by under 0.1 per step; the push adds 50/60.
        EXPECT_EQ(rb->velocity().x > c.vx + 0.4f, c.pushed) << "from " << c.vx;
    }
}

// The second collider sits 0.6 to the side on the same body, so both rest on the belt. Velocity is
// cleared after the contacts have formed and one step is measured: a push per collider would gain
// about 1.67 instead of 0.83, far outside the tolerance of 0.15.
TEST_F(ConveyorTest, ABodyTouchingWithTwoCollidersIsPushedOncePerStep) {
    auto gain = [&](bool twoColliders) {
        SetUp();
        Belt();
        GameObject* box = world_->CreateObject("Twin");
        box->transform().SetPosition({-1, 0.25f});
        box->AddComponent<Rigidbody2D>()->SetMass(1);
        box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        if (twoColliders) {
            auto* second = box->AddComponent<BoxCollider2D>();
            second->SetSize({0.5f, 0.5f});
            second->SetOffset({0.6f, 0});
        }
        Frames(3);
        auto* rb = box->GetComponent<Rigidbody2D>();
        rb->SetVelocity({0, 0});
        Frames(1);
        return rb->velocity().x;
    };
    const float one = gain(false);
    const float two = gain(true);
    ASSERT_GT(one, 0.5f);
    EXPECT_NEAR(two, one, 0.15f) << "pushed once however many colliders touch";
}

TEST_F(ConveyorTest, CarriesTheOneBodyCharacterStandingOnItsFeet) {
    Belt();
    GameObject* pomki = Place("Pomki2");
    pomki->transform().SetPosition({-1, 0.56f, 0});
    Frames(40);
    EXPECT_GT(pomki->GetComponent<Rigidbody2D>()->velocity().x, 2.5f);
}

// Two ways of leaving are tried together: one box is moved off the belt, the other destroyed while
// touching it. Both must be gone from the list two frames later, or the belt would go on pushing a
// body in the air or hold one that no longer exists.
TEST_F(ConveyorTest, LetsGoWhenTheContactEndsAndForgetsDestroyedBodies) {
    Conveyor* belt = Belt();
    GameObject* lifted = Box({-1, 0.25f});
    GameObject* doomed = Box({1, 0.25f});
    Frames(5);
    ASSERT_EQ(belt->_rigidbodies.size(), 2u);
    auto* rb = lifted->GetComponent<Rigidbody2D>();
    lifted->transform().SetPosition({-1, 5});
    GameObject::Destroy(doomed);
    Frames(2);
    EXPECT_TRUE(belt->_rigidbodies.empty());
    const float vx = rb->velocity().x;
    Frames(10);
    EXPECT_FLOAT_EQ(rb->velocity().x, vx) << "no push in the air";
}

// A zero vector has no direction to normalise, and dividing by its length would spread NaN into
// the velocity and position.
TEST_F(ConveyorTest, AZeroDirectionPushesNothing) {
    Conveyor* belt = Belt();
    belt->driveDirection = {0, 0, 0};
    auto* rb = Box({-1, 0.25f})->GetComponent<Rigidbody2D>();
    Frames(30);
    EXPECT_TRUE(std::isfinite(belt->driveDirection.x));
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(rb->gameObject()->transform().position().x, -1, 1e-3f);
}

}  // namespace
}  // namespace pomki::test
