/*
 * Loads or drives three turning parts, a mill, a pulley and a seesaw plank, and checks that they
 * rotate the right way while their centres stay put. The mill and the plank turn under a falling
 * box, the pulley by its own torque. Two parts are also moved away by hand to show that they are
 * brought back.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/mechanics/kassha.h"
#include "gimmicks/mechanics/mill.h"
#include "gimmicks/mechanics/rigidbody_freeze_position.h"

namespace pomki::test {
namespace {

using WheelsTest = GimmickTest;

TEST_F(WheelsTest, AMillTurnsUnderWhatFallsOnItAndHoldsItsPlace) {
    GameObject* mill = PlaceAt("Mill", {0, 0});
    Frames(1);
    auto* rb = mill->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb->mass(), 100);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 1);
    // A heavy box on the right blade's tip.
    Box({1.4f, 0.6f}, {0.4f, 0.4f}, 40);
    Frames(60);
    // Angles above 180 are read as negative, so 350 becomes -10 and a clockwise turn compares as
    // less than zero.
    EXPECT_LT(mill->transform().rotationZ() > 180 ? mill->transform().rotationZ() - 360
                                                  : mill->transform().rotationZ(),
              -3.0f)
        << "turned clockwise under the weight";
    EXPECT_NEAR(mill->transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(mill->transform().position().y, 0, 1e-3f);
}

TEST_F(WheelsTest, APulleyTurnsByItsTorqueAndCarriesItsBracket) {
    for (float speed : {40.0f, -40.0f}) {
        SetUp();
        GameObject* root = PlaceAt("Kassha", {2, 1});
        auto* kassha = In<Kassha>(root, "Wheel");
        ASSERT_NE(kassha, nullptr);
        kassha->speed = speed;
        Transform* bracket = root->transform().Find("Bracket");
        bracket->SetPosition({-3, -3, 0});  // knocked away: the wheel takes it back
        Frames(30);
        auto* rb = kassha->GetComponent<Rigidbody2D>();
        // The product is positive only when spin and torque share a sign, so one check serves both
        // 40 and -40.
        EXPECT_GT(rb->angularVelocity() * speed, 0) << "turns the way of its torque " << speed;
        EXPECT_NEAR(kassha->transform().position().x, 2, 1e-3f) << "on its axle";
        // The bracket is compared with the wheel, which sits at (2, 1), and so must have come back
        // from (-3, -3).
        EXPECT_NEAR(bracket->position().x, kassha->transform().position().x, 1e-4f);
        EXPECT_NEAR(bracket->position().y, kassha->transform().position().y, 1e-4f);
    }
}

TEST_F(WheelsTest, APinnedPlankTipsButStaysAtItsPlace) {
    GameObject* seesaw = PlaceAt("Seesaw", {0, 0});
    Transform* plank = seesaw->transform().Find("Plank");
    ASSERT_NE(plank->gameObject()->GetComponent<RigidbodyFreezePosition>(), nullptr);
    // The weight lands right of the pivot, so the plank must tip clockwise, to a negative angle,
    // without sliding off its place.
    Box({1.6f, 0.5f}, {0.4f, 0.4f}, 2);
    Frames(40);
    const float z = plank->rotationZ() > 180 ? plank->rotationZ() - 360 : plank->rotationZ();
    EXPECT_LT(z, -2.0f) << "tipped towards the weight";
    EXPECT_NEAR(plank->position().x, 0, 1e-3f);
    EXPECT_NEAR(plank->position().y, 0, 1e-3f);
    // Knocked away, it is back at its place by the next frame.
    plank->SetPosition({1.5f, -2, 0});
    Frames(1);
    EXPECT_NEAR(plank->position().x, 0, 1e-3f);
    EXPECT_NEAR(plank->position().y, 0, 1e-3f);
}

}  // namespace
}  // namespace pomki::test
