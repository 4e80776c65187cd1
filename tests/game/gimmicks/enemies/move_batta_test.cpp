#include <gmock/gmock.h>

#include <vector>

#include "game/stage/zone_fixture.h"
#include "gimmicks/enemies/move_batta.h"

namespace pomki::test {
namespace {

class GrasshopperTest : public ZoneTest {
  protected:
    // A grasshopper from its template, and play started (its GameStart list
    // calls Game_Start); it floats (no gravity, nothing to touch), so that its
    // velocity changes only when it jumps.
    Rigidbody2D* StartFloating(float force) {
        GameObject* batta = Place("Batta", {0, 0});
        batta->GetComponent<Move_Batta>()->force = force;
        gm()->GameStart();
        auto* body = batta->GetComponent<Rigidbody2D>();
        body->SetGravityScale(0);  // given back by the start
        return body;
    }
    struct Jump {
        double at;  // seconds after play started
        Vector2 velocity;
    };
    // Plays `seconds`, giving the body a marker velocity before each frame: a
    // frame that ends with another velocity held a jump.
    std::vector<Jump> Jumps(Rigidbody2D& body, double seconds) {
        const Vector2 marker{7, -7};
        std::vector<Jump> jumps;
        for (int frame = 1; frame <= seconds * 60; ++frame) {
            body.SetVelocity(marker);
            Frames(1);
            const Vector2 v = body.velocity();
            if ((v - marker).magnitude() > 1e-3f) jumps.push_back({frame / 60.0, v});
        }
        return jumps;
    }
};

TEST_F(GrasshopperTest, JumpsFourTimesFiveSecondsApart) {
    // Force 0 is a jump too: it stops the grasshopper dead each time.
    for (float force : {0.6f, 0.0f, -0.5f}) {
        SetUp();
        Rigidbody2D* body = StartFloating(force);
        const std::vector<Jump> jumps = Jumps(*body, 25);
        ASSERT_EQ(jumps.size(), 4u) << "force " << force;
        const double expected[] = {0.1, 5.1, 10.1, 15.1};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(jumps[i].at, expected[i], 1.0 / 60 + 1e-6)
                << "force " << force << " jump " << i;
            EXPECT_FLOAT_EQ(jumps[i].velocity.x, force) << "force " << force << " jump " << i;
            EXPECT_FLOAT_EQ(jumps[i].velocity.y, 10 * force) << "force " << force << " jump " << i;
        }
    }
}

TEST_F(GrasshopperTest, StaysStillUntilPlayStarts) {
    GameObject* batta = Place("Batta", {0, 0});
    Frames(600);
    EXPECT_FLOAT_EQ(batta->transform().position().y, 0) << "held in the air, no jump";
    EXPECT_EQ(batta->tag(), "Enemy");
}

TEST_F(GrasshopperTest, AGrasshopperTakenAwayJumpsNoMore) {
    Rigidbody2D* body = StartFloating(0.6f);
    GameObject* batta = body->gameObject();
    ASSERT_EQ(Jumps(*body, 1).size(), 1u);
    batta->SetActive(false);
    Frames(600);
    batta->SetActive(true);
    EXPECT_TRUE(Jumps(*body, 12).empty()) << "its jumps ended when it was put away";
}

// The clear of stages whose enemies must all go: pits remove them one by one and
// the HUD's counter clears the stage with the last.
TEST_F(GrasshopperTest, TheLastEnemyInThePitClearsTheStage) {
    Place("DeadZone", {0, -6});
    Ref<GameObject> first = Place("Batta", {-0.5f, -3});
    Ref<GameObject> second = Place("Batta", {0.5f, 3});
    PlaceHud();
    EXPECT_EQ(ui()->EnemyCounterText()->text, "0/2");
    gm()->GameStart();
    ASSERT_GT(FramesUntil([&] { return !first; }, 120), 0) << "the low one falls in";
    EXPECT_EQ(ui()->EnemyCounterText()->text, "1/2");
    EXPECT_EQ(gm()->gameState, GameState::Started);
    ASSERT_GT(FramesUntil([&] { return !second; }, 240), 0);
    EXPECT_EQ(ui()->EnemyCounterText()->text, "2/2");
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
}

}  // namespace
}  // namespace pomki::test
