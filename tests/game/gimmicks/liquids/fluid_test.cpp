/*
 * Sets drops on a water surface and checks that ten live ones lying there raise the level by a
 * step and vanish, up to a highest level. The surface relay keeps the list of what touches it, and
 * each rise calls minamoUpFunctions, where the tests count rises. The second fixture adds a post
 * whose tint follows the height of the water when ColorChange is called, by hand or from that same
 * event.
 */
#include <gmock/gmock.h>

#include "game/gimmicks/liquids/liquid_fixture.h"
#include "gimmicks/collision_relays.h"
#include "gimmicks/liquids/color_change_by_fluid.h"
#include "gimmicks/liquids/fluid.h"
#include "platform/graphics/sprite_renderer.h"

namespace pomki::test {
namespace {

// The water template with its surface at y = -2, rising in steps of 0.25 up to -1.
class FluidTest : public LiquidTest {
  protected:
    // The water took its template's lowest level when it was created, before posY_min was changed
    // here, so it has to be moved to -2 by hand.
    void SetUp() override {
        LiquidTest::SetUp();
        water_ = Place("Fluid")->GetComponent<Fluid>();
        ASSERT_NE(water_, nullptr);
        ASSERT_TRUE(water_->collidingLayer) << "the surface relay, found at creation";
        water_->posY_min = -2;
        water_->posY_max = -1;
        MoveTo(water_->gameObject(), {0, -2});
        water_->minamoUpFunctions.AddListener([this] { ++rises_; });
    }
    float Level() const { return water_->transform().position().y; }
    // `n` drops set down side by side just above the surface, left to right.
    std::vector<Ref<GameObject>> DropsOnTheSurface(int n, float fromX = -4) {
        std::vector<Ref<GameObject>> drops;
        // Drops stand 0.3 apart so that they lie side by side: ten of them reach from x = -4 to x
        // = -1.3. The height is taken from the present level, so the drops land on the surface
        // after a rise too.
        for (int i = 0; i < n; ++i) drops.push_back(Drop({fromX + 0.3f * i, Level() + 0.15f}));
        return drops;
    }
    Fluid* water_ = nullptr;
    int rises_ = 0;
};

TEST_F(FluidTest, TakesItsLowestLevelAtCreation) {
    Fluid* other = Place("Fluid", {0, 3})->GetComponent<Fluid>();
    EXPECT_FLOAT_EQ(other->transform().position().y, other->posY_min);
}

TEST_F(FluidTest, TheTenthDropOnTheSurfaceRaisesTheWaterAndAllTenVanish) {
    std::vector<Ref<GameObject>> drops = DropsOnTheSurface(9);
    Seconds(1);
    EXPECT_EQ(rises_, 0);
    EXPECT_FLOAT_EQ(Level(), -2);
    EXPECT_EQ(Particles(), 9) << "nine resting drops do nothing";

    // Takes the next place in the row, x = -1.3, where the helper would have put a tenth drop.
    drops.push_back(Drop({-4 + 0.3f * 9, Level() + 0.15f}));
    Seconds(0.5f);
    EXPECT_EQ(rises_, 1);
    EXPECT_FLOAT_EQ(Level(), -1.75f);
    EXPECT_EQ(Particles(), 0);
    for (const Ref<GameObject>& d : drops) EXPECT_FALSE(d);
    // The relay's list must be empty as well as the drops gone; entries left behind could count
    // towards the next rise.
    EXPECT_TRUE(water_->collidingLayer->objList.empty());
}

TEST_F(FluidTest, DropsDestroyedOnTheSurfaceNoLongerCount) {
    std::vector<Ref<GameObject>> drops = DropsOnTheSurface(9);
    Seconds(1);
    GameObject::Destroy(drops[0].get());  // taken away: the relay hears no end of it
    Seconds(0.2f);
    // Ten have now been set down but one was destroyed, leaving nine alive. The drop after this
    // one is the tenth live one and brings the rise.
    Drop({-4 + 0.3f * 9, Level() + 0.15f});
    Seconds(0.5f);
    EXPECT_EQ(rises_, 0) << "nine live drops and one gone are not ten";
    Drop({-4 + 0.3f * 10, Level() + 0.15f});
    Seconds(0.5f);
    EXPECT_EQ(rises_, 1);
}

TEST_F(FluidTest, NeverRisesFromItsHighestLevel) {
    water_->transform().SetLocalPosition({0, -1, 0});  // at posY_max
    // Twelve is more than a rise needs, so only the highest level can be what holds the water
    // back.
    DropsOnTheSurface(12);
    Seconds(1);
    EXPECT_EQ(rises_, 0);
    EXPECT_FLOAT_EQ(Level(), -1);
    EXPECT_EQ(Particles(), 12) << "the drops stay on the surface";
}

TEST_F(FluidTest, TheLastRiseStopsAtTheMaximum) {
    // A full step from -2 would reach -1.75, past this maximum, so the rise has to be cut to 0.1.
    water_->posY_max = -1.9f;  // less than one step up
    DropsOnTheSurface(10);
    Seconds(1);
    EXPECT_EQ(rises_, 1);
    EXPECT_FLOAT_EQ(Level(), -1.9f) << "not a step past it";
    DropsOnTheSurface(10);
    Seconds(1);
    EXPECT_EQ(rises_, 1) << "then it stays";
}

TEST_F(FluidTest, TheCharacterAndLinesPassThroughTheSurfaceIntoTheSea) {
    // The part starts one unit above the surface and must end more than half a unit below it, so
    // merely touching or resting on the water is not enough.
    GameObject* part = Body("Hips", "Pomki", LayerNo::DEFAULT, {3, Level() + 1}, true);
    Seconds(1);
    EXPECT_LT(part->transform().position().y, Level() - 0.5f) << "not held up by the surface";
}

// The warning post over the water: its colour moves towards red as the water climbs it.
class WaterMarkTest : public FluidTest {
  protected:
    void SetUp() override {
        // The water has to be in place first, as the base set-up creates it; the post is then set
        // with its base at y = -3, which the weights below are reckoned from.
        FluidTest::SetUp();
        mark_ = Place("WaterMark", {2, -3})->GetComponent<ColorChangeByFluid>();
        ASSERT_NE(mark_, nullptr);
        ASSERT_TRUE(mark_->headPosition);
        post_ = mark_->rend.get();
        ASSERT_NE(post_, nullptr);
    }
    Color Tint() { return post_->material()->GetColor("_Color"); }
    ColorChangeByFluid* mark_ = nullptr;
    Renderer* post_ = nullptr;
};

TEST_F(WaterMarkTest, WeighsTheTintByHowHighTheWaterStandsUpItsHeight) {
    EXPECT_FLOAT_EQ(mark_->height, 3);
    struct Case {
        float level;   // the water's surface (its collider's top is 0 above the level)
        float weight;  // share of the warning colour
    };
    // The weight is the level above the base divided by the height of 3: (-2.5 + 3) / 3 is 0.1667,
    // (-1.5 + 3) / 3 is 0.5 and (-0.75 + 3) / 3 is 0.75.
    for (Case c : {Case{-2.5f, 0.1667f}, Case{-1.5f, 0.5f}, Case{-0.75f, 0.75f}}) {
        MoveTo(water_->gameObject(), {0, c.level});
        mark_->ColorChange();
        const Color expected = Color::Lerp(mark_->defaultColor, mark_->kuraChuColor, c.weight);
        EXPECT_NEAR(Tint().g, expected.g, 2e-3) << "water at " << c.level;
        EXPECT_NEAR(Tint().b, expected.b, 2e-3) << "water at " << c.level;
    }
}

TEST_F(WaterMarkTest, NoWaterUnderTheHeadAndNoHeightLeaveTheColour) {
    MoveTo(water_->gameObject(), {0, -6});  // below the post's base: the ray finds nothing
    mark_->ColorChange();
    EXPECT_EQ(Tint(), mark_->defaultColor);
    // At this level a height of 3 would give a weight of 0.5, so an unchanged colour can only come
    // from the zero height.
    MoveTo(water_->gameObject(), {0, -1.5f});
    mark_->height = 0;  // a head at its base: nothing to weigh by
    mark_->ColorChange();
    EXPECT_EQ(Tint(), mark_->defaultColor);
}

TEST_F(WaterMarkTest, WiredToTheRiseItWarnsAsTheWaterClimbs) {
    // Added beside the fixture's own listener, so each rise both counts and tints.
    water_->minamoUpFunctions.AddListener([this] { mark_->ColorChange(); });
    water_->posY_max = 0;
    // Three steps of 0.25 lead from -2.25 to -1.5, which is halfway up the post and gives the
    // weight of 0.5 checked below.
    MoveTo(water_->gameObject(), {0, -2.25f});
    for (int i = 0; i < 3; ++i) {
        // Each round needs ten new drops, because those of the round before vanished with their
        // rise.
        DropsOnTheSurface(10);
        Seconds(1);
    }
    EXPECT_EQ(rises_, 3);
    EXPECT_FLOAT_EQ(Level(), -1.5f);
    EXPECT_NEAR(Tint().g, Color::Lerp(mark_->defaultColor, mark_->kuraChuColor, 0.5f).g, 2e-3);
}

}  // namespace
}  // namespace pomki::test
