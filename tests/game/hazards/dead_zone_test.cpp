/*
 * Checks the pit under the stage: a character part that falls in loses the game, an enemy is
 * removed and counted, and other bodies are left alone. Bodies are dropped or moved into it, and
 * after a second of frames the tests look at the game state, the game over message, the enemy
 * counter and the log. The pit handles only layers in its mask, so tag and layer are varied
 * separately.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "hazards/dead_zone.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

// The pit template below the play area; bodies drop into it from above.
class DeadZoneTest : public ZoneTest {
  protected:
    // Called by the tests themselves and not from SetUp, because enemies have to exist before the
    // HUD is made to be part of its total.
    void StartWithPit() {
        PlaceHud();
        pit_ = Place("DeadZone", {0, -8})->GetComponent<DeadZone>();
        ASSERT_NE(pit_, nullptr);
        gm()->GameStart();
    }
    GameObject* Drop(const std::string& name, const std::string& tag, int layer, float x = 0) {
        return Body(name, tag, layer, {x, -5}, true);
    }
    // Compares the whole line and its level, so a longer message that merely contains the text is
    // not counted.
    static int LinesEqual(const LogCapture& log, const std::string& text) {
        const auto& lines = log.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.level == LogLevel::Info && l.text == text;
        }));
    }
    DeadZone* pit_ = nullptr;
};

// One body dropped into the pit, with `lost` telling whether that must end the game.
struct FallCase {
    const char* tag;
    int layer;
    bool lost;
};

class DeadZoneFall : public DeadZoneTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(DeadZoneFall, OnlyTheCharacterOnAMaskedLayerLosesTheStage) {
    const FallCase& c = GetParam();
    StartWithPit();
    std::string message;
    gm()->gameOverMethod.Add([&](const std::string& m) { message = m; });
    Ref<GameObject> body = Drop("Part", c.tag, c.layer);
    // A second of free fall covers about 4.9 units, more than the 3 between the drop height and
    // the pit's centre.
    Frames(60);
    EXPECT_EQ(gm()->gameState, c.lost ? GameState::GameOver : GameState::Started);
    // For the bodies that lose nothing, the empty text shows that the listener was not called.
    EXPECT_EQ(message, c.lost ? "ならくへおちた" : "");
    EXPECT_TRUE(body) << "the pit removes enemies only";
}

INSTANTIATE_TEST_SUITE_P(Bodies, DeadZoneFall,
                         ::testing::Values(FallCase{"Pomki", LayerNo::DEFAULT, true},
                                           FallCase{"Pomki", LayerNo::LIQUID,
                                                    false},  // not in the template's mask
                                           FallCase{"Rock", LayerNo::ROCK, false},
                                           FallCase{"Line", LayerNo::LINE, false}));

TEST_F(DeadZoneTest, AnEnemyIsRemovedCountedAndLogged) {
    // The HUD counts the enemies there are when it is made.
    Body("Goblin", "Enemy", LayerNo::DEFAULT, {-3, 20});
    Body("Goblin2", "Enemy", LayerNo::DEFAULT, {3, 20});
    StartWithPit();
    EXPECT_EQ(ui()->EnemyCounterText()->text, "0/2");
    // Opened after the setup, so the single "Enemy" line found later belongs to this removal.
    LogCapture log;
    Ref<GameObject> goblin = GameObject::Find("Goblin");
    MoveTo(goblin.get(), {0, -8});
    Frames(60);
    EXPECT_FALSE(goblin);
    EXPECT_EQ(ui()->DeadEnemyCount, 1);
    EXPECT_EQ(ui()->EnemyCounterText()->text, "1/2");
    EXPECT_EQ(LinesEqual(log, "Enemy"), 1);
    EXPECT_EQ(gm()->gameState, GameState::Started);

    // This enemy came after the HUD was made, so it is not in the total of 2, and its survival
    // does not hold up the clear below.
    Ref<GameObject> masked = Drop("Stray", "Enemy", LayerNo::LIQUID, 1);
    Frames(60);
    EXPECT_TRUE(masked) << "not on a layer of the mask";
    MoveTo(GameObject::Find("Goblin2"), {0, -8});
    Frames(60);
    EXPECT_EQ(ui()->EnemyCounterText()->text, "2/2");
    EXPECT_EQ(gm()->gameState, GameState::StageClear) << "the last enemy gone clears the stage";
}

TEST_F(DeadZoneTest, AnEnemyPartGoesAloneAndTheBodyItBelongedToStays) {
    Body("Ogre", "Untagged", LayerNo::DEFAULT, {0, 20});
    GameObject* club = world_->CreateObject("Club", GameObject::Find("Ogre"));
    // The tag and the collider are on the child while the rigid body is on the untagged parent.
    // The pit must therefore judge and remove the collider's own object, not the body that carries
    // it.
    club->SetTag("Enemy");
    club->transform().SetLocalPosition({0, -0.6f, 0});
    club->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    StartWithPit();
    Ref<GameObject> ogre = GameObject::Find("Ogre");
    Ref<GameObject> clubRef = club;
    // Gravity was off so that the ogre stayed up at height 20 during the setup; now it has to
    // fall.
    ogre->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    MoveTo(ogre.get(), {0, -5});
    Frames(60);
    EXPECT_FALSE(clubRef);
    EXPECT_TRUE(ogre);
}

}  // namespace
}  // namespace pomki::test
