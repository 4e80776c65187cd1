/*
 * Moves two objects about and checks that a strap sprite spans them: centred between the ends,
 * turned along the line joining them and as long as their distance.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/mechanics/strap_spring.h"
#include "platform/graphics/sprite_renderer.h"

namespace pomki::test {
namespace {

using StrapTest = GimmickTest;

TEST_F(StrapTest, StretchesBetweenItsEndsAsTheyMove) {
    GameObject* from = world_->CreateObject("From");
    GameObject* to = world_->CreateObject("To");
    GameObject* strap = Place("Strap");
    auto* spring = strap->GetComponent<StrapSpring>();
    auto* sprite = strap->GetComponent<SpriteRenderer>();
    const Vector2 authored = sprite->size;
    spring->from = from;
    spring->target = to;
    struct Case {
        Vector2 a, b;
        float degrees;  // the strap's length axis (local y) from a to b
    };
    // The first pair is 5 apart with its middle at (1.5, 2); turning local y by -36.87 degrees
    // points it along (0.6, 0.8), from a to b.
    for (Case c :
         {Case{{0, 0}, {3, 4}, -36.87f}, Case{{1, 1}, {1, -2}, 180}, Case{{-2, 0}, {2, 0}, -90}}) {
        from->transform().SetPosition(c.a);
        to->transform().SetPosition(c.b);
        Frames(1);
        const float length = Vector2::Distance(c.a, c.b);
        EXPECT_FLOAT_EQ(sprite->size.x, authored.x);
        // One strap serves all the cases, so its length must come from the authored size each time
        // and not build on the previous stretch.
        EXPECT_NEAR(sprite->size.y, length * authored.y, 1e-4f);
        EXPECT_NEAR(strap->transform().position().x, (c.a.x + c.b.x) / 2, 1e-4f);
        EXPECT_NEAR(strap->transform().position().y, (c.a.y + c.b.y) / 2, 1e-4f);
        EXPECT_NEAR(std::remainder(strap->transform().rotationZ() - c.degrees, 360.0f), 0, 0.01f);
    }
}

}  // namespace
}  // namespace pomki::test
