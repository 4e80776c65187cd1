/*
 * Sends bodies without gravity through a zone that multiplies their velocity by 1.8 on entry, and
 * checks the speed they leave with. The gain is given per entry and per body, and bodies on the
 * COLLISION_OBJECT layer pass unchanged.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/mechanics/speed_up_area.h"

namespace pomki::test {
namespace {

using SpeedUpAreaTest = GimmickTest;

TEST_F(SpeedUpAreaTest, MultipliesEachBodyOnceAsItComesIn) {
    struct Case {
        const char* what;
        int layer;
        float factor;
    };
    // The one-body character has four colliders: it is sped up once, not four times.
    for (Case c : {Case{"Pomki", LayerNo::DEFAULT, 1.8f}, Case{"box", LayerNo::ROCK, 1.8f},
                   Case{"box", LayerNo::COLLISION_OBJECT, 1.0f}}) {
        SetUp();
        PlaceAt("SpeedUpArea", {0, 0});
        GameObject* body = std::string(c.what) == "Pomki" ? Place("Pomki") : Box({0, 0});
        // The body is moved out to x = -3 before any frame runs, so it enters the zone by its own
        // motion.
        body->transform().SetPosition({-3, 0, 0});
        body->SetLayer(c.layer);
        auto* rb = body->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({4, 0});
        Frames(80);  // through the zone and out of it
        EXPECT_GT(body->transform().position().x, 1.5f) << c.what;
        EXPECT_NEAR(rb->velocity().x, 4 * c.factor, 0.01f) << c.what << " on layer " << c.layer;
    }
}

TEST_F(SpeedUpAreaTest, ABodyComingBackIsSpedUpAgain) {
    PlaceAt("SpeedUpArea", {0, 0});
    GameObject* box = Box({-3, 0});
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({4, 0});
    Frames(80);
    ASSERT_NEAR(rb->velocity().x, 7.2f, 0.01f);
    // Sent back at -2, the box should leave at -2 × 1.8 = -3.6, which shows that the first visit,
    // from 4 to 7.2, does not block a second gain.
    rb->SetVelocity({-2, 0});
    Frames(200);
    EXPECT_LT(box->transform().position().x, -1.5f);
    EXPECT_NEAR(rb->velocity().x, -3.6f, 0.01f);
}

}  // namespace
}  // namespace pomki::test
