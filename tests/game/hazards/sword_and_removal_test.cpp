/*
 * Checks two hazards: a sword that ends the game when the character touches it, and a zone that
 * removes what falls into it without ending the game. Bodies fall onto them under gravity for a
 * second, then the tests read the game state and which bodies still exist.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "hazards/goblin_sword.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

class SwordTest : public ZoneTest {
  protected:
    void SetUp() override {
        ZoneTest::SetUp();
        GameObject* sword = Place("Goblin_Sword", {0, 0});
        ASSERT_NE(sword->GetComponent<Goblin_Sword>(), nullptr);
        EXPECT_EQ(sword->tag(), "sword");
        // A static body neither falls nor gets pushed, so the sword stays where the drop positions
        // expect it.
        sword->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        gm()->GameStart();
    }
};

TEST_F(SwordTest, TouchingItLosesOnlyForTheCharacter) {
    std::string message;
    gm()->gameOverMethod.Add([&](const std::string& m) { message = m; });
    Ref<GameObject> rock = Body("Rock", "Rock", LayerNo::ROCK, {0, 3}, true);
    Frames(60);
    EXPECT_TRUE(rock);
    EXPECT_GT(rock->transform().position().y, 1.75f) << "resting on the sword's tip";
    EXPECT_EQ(gm()->gameState, GameState::Started);

    Body("Part", "Pomki", LayerNo::DEFAULT, {0.3f, 1}, true);  // onto the guard
    Frames(60);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_EQ(message, "あれはあぶないよ…");
}

class RemovalZoneTest : public ZoneTest {};

TEST_F(RemovalZoneTest, RemovesWhateverFallsInAndLogsTheCollider) {
    GameObject* zone = Place("TissokuHantei", {0, -14});
    ASSERT_FALSE(zone->GetComponents<Component>().empty());
    gm()->GameStart();
    Ref<GameObject> part = Body("Part", "Pomki", LayerNo::DEFAULT, {-2, -10}, true);
    Ref<GameObject> drop = Body("Drop", "Untagged", LayerNo::LIQUID, {2, -10}, true);
    // Created without gravity, so it hovers over the zone and shows that being above it is not
    // enough.
    Ref<GameObject> above = Body("Above", "Rock", LayerNo::ROCK, {0, -5});
    LogCapture log;
    Frames(60);
    EXPECT_FALSE(part);
    EXPECT_FALSE(drop);
    EXPECT_TRUE(above);
    // The log names the collider, as object name and component type, and not just the object.
    EXPECT_TRUE(log.Contains("Part (CircleCollider2D)"));
    EXPECT_TRUE(log.Contains("Drop (CircleCollider2D)"));
    // The removed part has the character's tag, the one that loses the game on the sword.
    EXPECT_EQ(gm()->gameState, GameState::Started) << "removal is no loss";
}

}  // namespace
}  // namespace pomki::test
