/*
 * Checks what happens when a body enters the sea: a sound for bodies on the masked layers, and
 * further effects for those carrying a SeaAreaCollided component. That component can set a new
 * mass, fire an event list, ask for a splash effect and have the body destroyed after a delay. The
 * tests place bodies in the water, run two frames so that the entry is reported, then read the
 * results.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "hazards/sea_area.h"
#include "hazards/sea_area_collided.h"
#include "platform/engine_audio/audio_source.h"

namespace pomki::test {
namespace {

// The sea template; bodies are put straight into the water (they float), so
// each enters in the next step.
class SeaAreaTest : public ZoneTest {
  protected:
    void SetUp() override {
        ZoneTest::SetUp();
        sea_ = Place("SeaArea", {0, -8})->GetComponent<SeaArea>();
        ASSERT_NE(sea_, nullptr);
        ASSERT_NE(sea_->Audio.get(), nullptr);
    }
    // Copies made from a template carry "(Clone)" in their name, so this counts the splashes alive
    // right now and not how many there have been.
    int Splashes() {
        int n = 0;
        world_->ForEachObject([&](GameObject& o) { n += o.name() == "WaterSplash(Clone)"; }, true);
        return n;
    }
    SeaArea* sea_ = nullptr;
};

TEST_F(SeaAreaTest, ABodyWithoutAReactionOnlySplashesItsSound) {
    GameObject* rock = Body("Rock", "Rock", LayerNo::ROCK, {0, -8});
    rock->GetComponent<Rigidbody2D>()->SetMass(3);
    Frames(2);
    EXPECT_TRUE(sea_->Audio->isPlaying());
    EXPECT_EQ(Splashes(), 0);
    // With no reaction component to give a new mass, the 3 set above must remain.
    EXPECT_FLOAT_EQ(rock->GetComponent<Rigidbody2D>()->mass(), 3);
}

TEST_F(SeaAreaTest, ABodyOutsideTheMaskMakesNoSound) {
    Body("Drop", "Untagged", LayerNo::LIQUID, {0, -8});
    Frames(2);
    EXPECT_FALSE(sea_->Audio->isPlaying());
}

// The settings of one reaction and what must follow from them. A destroyTime of 0 means the body
// stays, not that it goes at once.
struct ReactionCase {
    bool needEfx;
    float destroyTime;
    int splashes;
    bool destroyedAfterASecond;
};

class SeaReaction : public SeaAreaTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(SeaReaction, ChangesTheMassFiresTheListAndSplashesOrSinksAsSet) {
    const ReactionCase& c = GetParam();
    // Starts above the water so that the reaction is fully set before the entry; the first check
    // proves that nothing fired early.
    GameObject* crate = Body("Crate", "Untagged", LayerNo::COLLISION_OBJECT, {0, -3});
    auto* reaction = crate->AddComponent<SeaAreaCollided>();
    reaction->needEfx = c.needEfx;
    reaction->destroyTime = c.destroyTime;
    reaction->mass = 4;
    int fired = 0;
    reaction->onCollisionSeaAreaEvent.AddListener([&] { ++fired; });
    Ref<GameObject> ref = crate;
    Frames(2);
    EXPECT_EQ(fired, 0) << "still above the water";

    MoveTo(crate, {0, -8});
    Frames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody2D>()->mass(), 4);
    EXPECT_EQ(Splashes(), c.splashes);
    EXPECT_TRUE(sea_->Audio->isPlaying());
    // One second is longer than the 0.5 of the sinking case, so that crate is gone by now and the
    // others remain.
    Frames(60);
    EXPECT_EQ(!ref, c.destroyedAfterASecond);
    // `crate` points to a destroyed object in the sinking case, so the second dip is for the
    // survivors.
    if (!ref) return;

    // Out and in again: a second splash.
    MoveTo(crate, {0, -3});
    // The exit has to be seen by a physics step before the crate returns, or there would be no new
    // entry to fire the list again.
    Frames(2);
    MoveTo(crate, {0, -8});
    Frames(2);
    EXPECT_EQ(fired, 2);
}

INSTANTIATE_TEST_SUITE_P(Reactions, SeaReaction,
                         ::testing::Values(ReactionCase{true, 0, 1, false},
                                           ReactionCase{false, 0, 0, false},
                                           ReactionCase{false, 0.5f, 0, true}));

TEST_F(SeaAreaTest, TheSplashEffectAppearsWhereTheBodyIsAndGoesAwayByItself) {
    GameObject* crate = Body("Crate", "Untagged", LayerNo::COLLISION_OBJECT, {1.5f, -8});
    crate->AddComponent<SeaAreaCollided>();
    Frames(2);
    GameObject* splash = GameObject::Find("WaterSplash(Clone)");
    ASSERT_NE(splash, nullptr);
    // 1.5 is off the sea's own centre at 0, which tells a splash at the body from one at the sea's
    // position.
    EXPECT_NEAR(splash->transform().position().x, 1.5f, 0.01f);
    EXPECT_NEAR(splash->transform().position().y, -8, 0.01f);
    Frames(90);
    EXPECT_EQ(Splashes(), 0);
}

}  // namespace
}  // namespace pomki::test
