#include <gmock/gmock.h>

#include <cmath>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "hazards/black_hole.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/physics2d/circle_collider2d.h"

namespace pomki::test {
namespace {

// The black hole template at (10, 0), away from everything else; the bodies
// float, so only the hole moves them.
class BlackHoleTest : public ZoneTest {
  protected:
    static constexpr Vector2 kCentre{10, 0};
    void SetUp() override {
        ZoneTest::SetUp();
        hole_ = Place("BlackHole", kCentre)->GetComponent<BlackHole>();
        ASSERT_NE(hole_, nullptr);
        gm()->GameStart();
    }
    GameObject* At(const std::string& name, const std::string& tag, int layer, Vector2 offset) {
        return Body(name, tag, layer, kCentre + offset);
    }
    static Rigidbody2D* Rb(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }
    BlackHole* hole_ = nullptr;
};

TEST_F(BlackHoleTest, PullsNothingBeforeGameStart) {
    GameObject* rock = At("Rock", "Rock", LayerNo::ROCK, {1, 0});
    Ref<GameObject> centre = At("Centre", "Rock", LayerNo::ROCK, {0, 0});
    Frames(20);  // (under the half second after which a body left still falls asleep)
    EXPECT_EQ(Rb(rock)->velocity().x, 0);
    EXPECT_EQ(Rb(rock)->drag(), 0);
    EXPECT_TRUE(centre) << "not swallowed either";

    hole_->GameStart();
    Frames(3);
    EXPECT_LT(Rb(rock)->velocity().x, 0) << "pulled towards the centre";
    EXPECT_GT(Rb(rock)->drag(), 0);
    Frames(1);
    EXPECT_FALSE(centre);
}

TEST_F(BlackHoleTest, TheCurveIsReadAtTheSquaredDistanceOverTheRadius) {
    hole_->GameStart();
    hole_->_col->SetRadius(2);
    hole_->inryokuCurve = AnimationCurve::Linear(0, 0, 10, 10);  // reads back its input
    hole_->drag_power = 1;                                       // the drag shows it
    struct Case {
        Vector2 offset;
        float input;
    };
    const Case cases[] = {{{0, 1}, 0.5f}, {{-1.9f, 0}, 1.805f}, {{0, -2}, 2}};  // 2: the rim
    GameObject* bodies[3];
    for (int i = 0; i < 3; ++i) bodies[i] = At("B", "Rock", LayerNo::ROCK, cases[i].offset);
    Frames(2);  // entered in the first step, pulled after the second
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Rb(bodies[i])->drag(), cases[i].input, 1e-5) << i;
}

TEST_F(BlackHoleTest, TheCharacterIsPulledATenthAsHardAsARockWithTheSameDrag) {
    hole_->GameStart();
    GameObject* rock = At("Rock", "Rock", LayerNo::ROCK, {1.5f, 0});
    GameObject* part = At("Part", "Pomki", LayerNo::DEFAULT, {-1.5f, 0});
    Frames(2);  // entered in the first step; the first pull is given after the second
    EXPECT_GT(Rb(rock)->drag(), 0);
    EXPECT_EQ(Rb(part)->drag(), Rb(rock)->drag()) << "braked alike";
    Frames(1);  // and acts in the third, under that drag
    float rockSpeed = Rb(rock)->velocity().x;
    float partSpeed = Rb(part)->velocity().x;
    ASSERT_LT(rockSpeed, 0);
    EXPECT_NEAR(partSpeed / -rockSpeed, 0.1f, 1e-4);
}

TEST_F(BlackHoleTest, OnlyTheMasksLayersArePulled) {
    hole_->GameStart();
    GameObject* drop = At("Drop", "Untagged", LayerNo::LIQUID, {1, 0});
    GameObject* wall = At("Wall", "Untagged", LayerNo::COLLISION_OBJECT, {0, 1});
    Frames(10);
    EXPECT_EQ(Rb(drop)->velocity().x, 0);
    EXPECT_EQ(Rb(wall)->velocity().y, 0);
}

TEST_F(BlackHoleTest, SwallowingTakesTheWholeHierarchyWithASoundAndLosesOnceForTheCharacter) {
    hole_->GameStart();
    int overs = 0;
    std::string message;
    gm()->gameOverMethod.Add([&](const std::string& m) {
        ++overs;
        message = m;
    });
    // A line: a body at the root, its collider on a child, reaching the centre.
    GameObject* line = world_->CreateObject("Line");
    line->SetLayer(LayerNo::LINE);
    line->transform().SetPosition(Vector3(kCentre + Vector2{0, -0.12f}));
    line->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject* piece = world_->CreateObject("Piece", line);
    piece->SetLayer(LayerNo::LINE);
    piece->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    Ref<GameObject> lineRef = line, pieceRef = piece;
    // The character: a root holding two parts, both at the centre.
    GameObject* pomki = world_->CreateObject("Pomki");
    Ref<GameObject> pomkiRef = pomki;
    for (float x : {-0.12f, 0.12f}) {
        GameObject* part =
            Body("Part", "Pomki", LayerNo::DEFAULT, kCentre + Vector2{x, 0.05f}, false, 0.05f);
        part->SetParent(pomki);
    }
    auto* audio = hole_->m_MyAudioSource.get();
    ASSERT_NE(audio, nullptr);
    Frames(2);
    EXPECT_FALSE(lineRef);
    EXPECT_FALSE(pieceRef);
    EXPECT_FALSE(pomkiRef);
    EXPECT_EQ(audio->oneShotsPlaying(), 3) << "a swallow sound for each swallowed collider";
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(message, "すいこまれちゃった");
}

TEST_F(BlackHoleTest, ABodyJustOutsideTheSwallowingDistanceStays) {
    hole_->GameStart();
    Ref<GameObject> near = At("Near", "Rock", LayerNo::ROCK, {0.25f, 0});
    Frames(2);
    EXPECT_TRUE(near);
    Frames(60);
    EXPECT_FALSE(near) << "pulled in, then swallowed";
}

TEST_F(BlackHoleTest, TheTemplatePullsGentlyAtTheRimAndHardNearTheMiddle) {
    const float r = hole_->_col->radius();
    auto pull = [&](float d) { return hole_->inryokuCurve.Evaluate(d * d / r); };
    EXPECT_GT(pull(0.5f), 5 * pull(r * 0.95f));
    for (float d = 0.1f; d < r; d += 0.1f) EXPECT_GE(pull(d - 0.1f), pull(d)) << d;
    // A rock of three kilograms is held against gravity a metre from the middle.
    EXPECT_GT(pull(1) * hole_->power / 3, 9.8f);
    EXPECT_LT(pull(r) * hole_->power / 3, 9.8f);
}

// The way a stage switches a black hole on: its GameStart list calls
// BlackHole.GameStart when play starts (the preview scene starts at once).
class BlackHoleWiringTest : public StageTest {};

TEST_F(BlackHoleWiringTest, TheStagesGameStartListSwitchesTheHoleOn) {
    ASSERT_TRUE(Load("HazardPreview"));
    // The full-screen fade is all a software frame draws at length; nothing here looks at it.
    if (GameObject* fader = GameObject::Find("HUD/Canvas/Fader")) fader->SetActive(false);
    auto* hole = world_->FindObjectOfType<BlackHole>();
    ASSERT_NE(hole, nullptr);
    Ref<GameObject> rock = GameObject::Find("Rock");
    ASSERT_TRUE(rock);
    Frames(150);
    EXPECT_TRUE(hole->_col->enabled());
    EXPECT_FALSE(rock) << "the falling rock was pulled in and swallowed";
}

}  // namespace
}  // namespace pomki::test
