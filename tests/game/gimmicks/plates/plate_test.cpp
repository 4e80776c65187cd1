/*
 * Checks how plates wear and break under load, using real contacts from the physics engine. A
 * typical test places a plate, rests or drops bodies on it and steps frames until contacts exist,
 * since an impulse can be read only after a step has solved it. It then reads SumImpulse and calls
 * Colliding by hand, so the effect of a single report can be measured. The crack rule is checked
 * twice: as a plain function, and through the child objects of an ice plate.
 */
#include <gmock/gmock.h>

#include <array>
#include <cmath>

#include "game/gimmicks/plates/plate_fixture.h"
#include "gimmicks/plates/plate_cracks.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/collider2d.h"

namespace pomki::test {
namespace {

// The summed normal impulse of every current contact of the plate, however many.
float AllImpulses(const Plate& plate) {
    // 64 slots are far more than the 14 balls of the contact limit test need, so this sum is not
    // cut off where the plate's own is.
    std::array<ContactPoint2D, 64> contacts{};
    int n = plate._collision->GetContacts(contacts);
    float sum = 0;
    for (int i = 0; i < n; ++i) sum += contacts[i].normalImpulse;
    return sum;
}

TEST_F(PlateTest, HitPointsStartFull) {
    Plate* plate = PlacePlate("PlateWood", {0, 0});
    EXPECT_EQ(plate->HP(), plate->MaxHP);
    EXPECT_EQ(plate->MaxHP, 300);  // the wooden board's own, not the default 10
    EXPECT_NE(plate->_collision.get(), nullptr);
}

TEST_F(PlateTest, ARelayReportDrainsTheSummedImpulse) {
    Plate* plate = PlacePlate("PlateWood", {0, 0});
    // Half the board (0.25) and half the box (0.3) make 0.55, so the box starts 0.01 above the
    // surface and settles without a real impact.
    Box("Rock", {0, 0.56f}, 3);  // resting on the board from the start
    Frames(30);
    float before = plate->HP();
    float impulse = plate->SumImpulse();
    // About 3 kg × 9.8 / 60 N·s per step.
    EXPECT_NEAR(impulse, 3 * 9.8f / 60, 0.05f);
    // Called with no frame in between, so the plate reads the same contacts that gave `impulse`
    // and the loss can be compared exactly.
    plate->Colliding();
    EXPECT_FLOAT_EQ(plate->HP(), before - impulse);
}

TEST_F(PlateTest, ExactlyZeroHoldsAndAnyMoreBreaksOnce) {
    Plate* plate = PlacePlate("PlateWood", {0, 0});
    GameObject* pane = plate->gameObject();
    Ref<GameObject> ref = pane;
    Box("Rock", {0, 0.56f}, 3);
    Frames(30);
    int broken = 0;
    plate->brokenEvent.AddListener([&broken] { ++broken; });
    float impulse = plate->SumImpulse();
    ASSERT_GT(impulse, 0);
    // Hit points equal to the impulse leave impulse - impulse = 0 with no rounding, which the
    // exact comparison below relies on.
    plate->SetHP(impulse);  // this report takes it to exactly 0
    plate->Colliding();
    EXPECT_EQ(plate->HP(), 0);
    EXPECT_FALSE(plate->broken());
    plate->Colliding();  // any further push
    EXPECT_TRUE(plate->broken());
    float hp = plate->HP();
    plate->Colliding();  // more reports in the same step
    EXPECT_EQ(plate->HP(), hp) << "a broken plate takes no more damage";
    EXPECT_EQ(broken, 1);
    // The calls above may still use `plate` because a broken plate lives until the frame ends.
    // After this line only the Ref may be asked.
    Frames(1);
    EXPECT_FALSE(ref) << "broken plates are destroyed at the end of the frame";
}

TEST_F(PlateTest, GlassBreaksUnderARockThatWoodHolds) {
    Ref<GameObject> glass = PlacePlate("PlateGlass", {-3, 0})->gameObject();
    Ref<GameObject> wood = PlacePlate("PlateWood", {3, 0})->gameObject();
    GameObject* rockOnGlass = Box("RockA", {-3, 2}, 3);
    Box("RockB", {3, 2}, 3);
    ASSERT_GT(FramesUntil([&] { return !glass; }, 120), 0) << "the glass breaks under the rock";
    // Its shards are falling, and one of them plays the breaking sound.
    std::vector<GameObject*> shards;
    for (GameObject* o : world_->activeScene().roots())
        if (o->name() == "PlateShards(Clone)") shards.push_back(o);
    // 3 / 1.2 = 2.5, which rounds up to 3.
    EXPECT_EQ(shards.size(), 3u) << "a burst for each 1.2 units of a 3-unit pane, rounded";
    int sounding = 0;
    for (GameObject* s : shards)
        if (auto* a = s->GetComponent<engine::AudioSource>(); a && a->isPlaying()) ++sounding;
    EXPECT_EQ(sounding, 1);
    Frames(60);
    EXPECT_LT(rockOnGlass->transform().position().y, -1) << "the rock fell through";
    ASSERT_TRUE(wood) << "the board holds the same rock";
    Plate* board = wood->GetComponent<Plate>();
    EXPECT_LT(board->HP(), board->MaxHP);
    EXPECT_GT(board->HP(), 0);
}

TEST_F(PlateTest, OnlyTenContactsAreCounted) {
    Plate* plate = PlacePlate("PlateWood", {0, 0}, 8);
    // Every ball's report drains every contact: this board must outlast them.
    plate->SetHP(1e9f);
    // Centres run from -3.9 to 3.9 in steps of 0.6, so all 14 balls stand on the board, which
    // spans -4 to 4.
    for (int i = 0; i < 14; ++i) {
        GameObject* ball = Body("Ball" + std::to_string(i), "Untagged", 0,
                                {-3.9f + 0.6f * static_cast<float>(i), 0.5f}, true, 0.24f);
        ball->GetComponent<Rigidbody2D>()->SetMass(1);
    }
    Frames(30);
    float all = AllImpulses(*plate);
    float counted = plate->SumImpulse();
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, all) << "contacts beyond the tenth are not counted";
    // An array of the plate's own slot count receives the same leading contacts as the plate sees,
    // as no step has run since `counted` was read.
    std::array<ContactPoint2D, Plate::kContactSlots> first{};
    int n = plate->_collision->GetContacts(first);
    float firstTen = 0;
    for (int i = 0; i < n; ++i) firstTen += first[i].normalImpulse;
    EXPECT_FLOAT_EQ(counted, firstTen);
}

TEST(PlateCracksRule, CracksAppearOneByOneAsThePlateWears) {
    struct Case {
        float ratio;
        int shown;
    };
    // Three cracks split the wear into four equal parts, with a new crack at 0.25, 0.5 and 0.75. A
    // ratio of 1 stays at 3 instead of reaching a fourth, and NaN shows none.
    const Case cases[] = {{0, 0},     {0.24f, 0}, {0.25f, 1}, {0.5f, 2},
                          {0.74f, 2}, {0.75f, 3}, {1, 3},     {NAN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PlateCracks::ShownAt(c.ratio, 3), c.shown) << "ratio " << c.ratio;
    EXPECT_EQ(PlateCracks::ShownAt(1, 0), 0);
}

TEST_F(PlateTest, TheCrackDrawingFollowsTheHitPoints) {
    Plate* plate = PlacePlate("PlateIce", {0, 0});
    GameObject* ice = plate->gameObject();
    Frames(1);
    auto shown = [&] {
        int n = 0;
        for (const char* name : {"Crack1", "Crack2", "Crack3"})
            n += ice->transform().Find(name)->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // Half the hit points gone is a ratio of 0.5, hence two cracks. The drawing catches up when a
    // frame runs.
    plate->SetHP(plate->MaxHP / 2);
    Frames(1);
    EXPECT_EQ(shown(), 2);
    // Zero hit points do not break a plate by themselves, so the ice is still there to show all
    // three cracks.
    plate->SetHP(0);
    Frames(1);
    EXPECT_EQ(shown(), 3);
}

}  // namespace
}  // namespace pomki::test
