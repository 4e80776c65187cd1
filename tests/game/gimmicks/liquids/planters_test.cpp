/*
 * Drops liquid into three containers under real physics: a pot that loses the stage when full, a
 * sunflower that throws seeds and turns gold, and a cup that clears the stage. The tests let drops
 * fall, run enough frames for them to land, then read the slider, the counter or the game state.
 * The pot counts what is inside it now, so its count can fall again, while the sunflower and the
 * cup absorb drops and add them to a gauge.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/liquids/liquid_fixture.h"
#include "gimmicks/collision_relays.h"
#include "gimmicks/liquids/color_change_by_liquid.h"
#include "gimmicks/liquids/himawari_planter.h"
#include "gimmicks/liquids/liquid_counter.h"
#include "gimmicks/liquids/liquid_emitter.h"
#include "gimmicks/liquids/planter.h"
#include "gimmicks/liquids/stachoo_cup.h"
#include "platform/ui/slider.h"

namespace pomki::test {
namespace {

// The planter shows its level on the HUD's own slider, so the HUD is placed first and SetUp
// asserts that both are the same object. The message listener is added before GameStart, so a loss
// at any point of play is recorded.
class PlanterTest : public LiquidTest {
  protected:
    void SetUp() override {
        LiquidTest::SetUp();
        PlaceHud();
        planter_ = Place("Planter", {0, -3})->GetComponent<Planter>();
        ASSERT_NE(planter_, nullptr);
        ASSERT_TRUE(planter_->_liquidCounter);
        ASSERT_EQ(planter_->_slider.get(), ui()->planterLiqudiSlider()) << "the HUD's gauge";
        gm()->gameOverMethod.Add([this](const std::string& m) { messages_.push_back(m); });
        gm()->GameStart();
    }
    // Drops let fall into the pot, a few at a time.
    std::vector<Ref<GameObject>> Pour(int n) {
        std::vector<Ref<GameObject>> drops;
        for (int i = 0; i < n; ++i) {
            // Five columns 0.25 apart, with a new row 0.25 higher after every fifth drop: i = 7
            // starts at x = 0, y = -1.25.
            drops.push_back(Drop({-0.5f + 0.25f * (i % 5), -1.5f + 0.25f * (i / 5)}));
        }
        Seconds(1.5f);
        return drops;
    }
    Planter* planter_ = nullptr;
    std::vector<std::string> messages_;
};

TEST_F(PlanterTest, TheGaugeFollowsTheCounterUntilThePotIsFullAndThenTheStageIsLostOnce) {
    EXPECT_FLOAT_EQ(planter_->_slider->maxValue(), 26);
    Pour(20);
    EXPECT_EQ(planter_->_liquidCounter->liquidCount, 20);
    EXPECT_FLOAT_EQ(planter_->_slider->value(), 20);
    EXPECT_EQ(gm()->gameState, GameState::Started);
    // 20 + 6 reaches the gauge's maximum of 26 exactly, so the loss comes at equality and needs no
    // 27th drop.
    Pour(6);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_THAT(messages_, ::testing::ElementsAre("すいぼつした"));
    Seconds(0.5f);
    EXPECT_EQ(messages_.size(), 1u) << "a full pot every step, one loss";
}

// The counter has to let go of destroyed drops by itself. 20 - 10 + 15 leaves 25, one short of the
// limit, whereas a count that kept the destroyed ones would reach 35 and lose the stage.
TEST_F(PlanterTest, DropsTakenAwayInsideThePotNoLongerFillIt) {
    std::vector<Ref<GameObject>> drops = Pour(20);
    for (int i = 0; i < 10; ++i) GameObject::Destroy(drops[i].get());  // no exit is heard
    Seconds(0.2f);
    EXPECT_EQ(planter_->_liquidCounter->liquidCount, 10);
    Pour(15);
    EXPECT_EQ(gm()->gameState, GameState::Started) << "25 in the pot, 10 of them gone";
    EXPECT_FLOAT_EQ(planter_->_slider->value(), 25);
}

TEST_F(PlanterTest, TheCounterCountsEveryColliderAndOneThatLeavesIsNoLongerCounted) {
    GameObject* rock = Body("Rock", "Rock", LayerNo::ROCK, {0, -2.45f});
    Seconds(0.2f);
    EXPECT_EQ(planter_->_liquidCounter->liquidCount, 1);
    MoveTo(rock, {4, 4});
    Seconds(0.2f);
    EXPECT_EQ(planter_->_liquidCounter->liquidCount, 0);
}

class SunflowerTest : public LiquidTest {
  protected:
    void SetUp() override {
        LiquidTest::SetUp();
        GameObject* root = Place("HimawariPlanter", {0, -4});
        Frames(1);
        flower_ = root->GetComponentInChildren<himawari_planter>();
        ASSERT_NE(flower_, nullptr);
        ASSERT_TRUE(flower_->_slider);
        ASSERT_TRUE(flower_->_liquidEmitter1 && flower_->_liquidEmitter2 &&
                    flower_->_liquidEmitter3);
        // Fixing the maximum here makes five drops one full gauge, which the seed counts below
        // depend on.
        flower_->_slider->SetMaxValue(5);
        colour_ = root->GetComponentInChildren<ColorChangeByLiquid>();
        ASSERT_NE(colour_, nullptr);
    }
    int Seeds() { return static_cast<int>(Named("HimawariSeed(Clone)").size()); }
    // Drops falling on the pot's rim, one at a time, away from the flower's face.
    void Water(int n) {
        for (int i = 0; i < n; ++i) {
            Drop({0.7f, -3});
            Seconds(0.4f);
        }
    }
    himawari_planter* flower_ = nullptr;
    ColorChangeByLiquid* colour_ = nullptr;
};

TEST_F(SunflowerTest, EveryFifthDropEmptiesTheGaugeAndThrowsThreeSeeds) {
    Water(4);
    EXPECT_FLOAT_EQ(flower_->_slider->value(), 4);
    EXPECT_EQ(Particles(), 0) << "each drop soaked in";
    EXPECT_EQ(Seeds(), 0);
    Water(1);
    EXPECT_FLOAT_EQ(flower_->_slider->value(), 0);
    EXPECT_EQ(Seeds(), 3);
    Water(5);
    EXPECT_EQ(Seeds(), 6);
}

TEST_F(SunflowerTest, OtherBodiesDoNotWaterIt) {
    Body("Rock", "Rock", LayerNo::ROCK, {0.7f, -3}, true);
    Seconds(1);
    EXPECT_FLOAT_EQ(flower_->_slider->value(), 0);
}

TEST_F(SunflowerTest, ItsFaceTurnsGoldOnceFiveDropsTouchItAtOnce) {
    Renderer* petals = colour_->rend.get();
    ASSERT_NE(petals, nullptr);
    const Color thirsty = petals->material()->GetColor("_Color");
    ASSERT_NE(thirsty, colour_->kuraChuColor);
    // Drops held still against the face: four do nothing, the fifth turns it.
    auto onTheFace = [this](float degrees) {
        const float a = degrees * 3.14159265f / 180;
        Drop({0.62f * std::cos(a), -2 + 0.62f * std::sin(a)}, false);
    };
    for (float a : {50.0f, 70.0f, 90.0f, 110.0f}) onTheFace(a);
    Seconds(0.3f);
    EXPECT_EQ(petals->material()->GetColor("_Color"), thirsty);
    onTheFace(130);
    Seconds(0.3f);
    EXPECT_EQ(petals->material()->GetColor("_Color"), colour_->kuraChuColor);
    for (GameObject* d : Named(LiquidName::PARTICLE)) GameObject::Destroy(d);
    Seconds(0.3f);
    EXPECT_EQ(petals->material()->GetColor("_Color"), colour_->kuraChuColor) << "for good";
}

class CupTest : public LiquidTest {
  protected:
    void SetUp() override {
        LiquidTest::SetUp();
        cup_ = Place("StachooCup", {0, -4})->GetComponentInChildren<stachoo_cup>();
        ASSERT_NE(cup_, nullptr);
        ASSERT_TRUE(cup_->_slider);
        cup_->_slider->SetMaxValue(6);
        gm()->stageClearMethod.Add([this] { ++clears_; });
        gm()->GameStart();
    }
    stachoo_cup* cup_ = nullptr;
    int clears_ = 0;
};

// With the maximum at 6, five drops leave the stage running. Three more offer two beyond what is
// needed, so a count of 1 shows that the surplus does not clear it again.
TEST_F(CupTest, AFullCupClearsTheStageOnce) {
    for (int i = 0; i < 5; ++i) Drop({-0.3f + 0.15f * i, -2.5f});
    Seconds(1);
    EXPECT_FLOAT_EQ(cup_->_slider->value(), 5);
    EXPECT_EQ(Particles(), 0) << "taken in";
    EXPECT_EQ(gm()->gameState, GameState::Started);
    for (int i = 0; i < 3; ++i) Drop({-0.3f + 0.3f * i, -2.5f});
    Seconds(1);
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
    EXPECT_EQ(clears_, 1);
}

// The seed is looked up at the end because the cup destroys the drops it takes in, and must not do
// so to other objects.
TEST_F(CupTest, OtherThingsFallInWithoutFillingIt) {
    Place("HimawariSeed", {0, -2.5f});
    Body("Rock", "Rock", LayerNo::ROCK, {0.3f, -2.5f}, true, 0.15f);
    Seconds(1);
    EXPECT_FLOAT_EQ(cup_->_slider->value(), 0);
    EXPECT_EQ(Named("HimawariSeed(Clone)").size(), 1u) << "still there";
}

}  // namespace
}  // namespace pomki::test
