/*
 * Moves a boss projectile by hand onto and off a standing ragdoll and reads the power gauge to see
 * what each contact costs. A character is made of several parts, so the projectile counts those
 * inside it, and only the step from none to some drains HPvalue. The tests cover staying inside,
 * leaving and coming back, objects that are no character, a missing gauge and parts destroyed
 * while inside.
 */
#include <gmock/gmock.h>

#include <string>

#include "game/gimmicks/gimmick_fixture.h"
#include "game/scene_text.h"
#include "gimmicks/enemies/stachoo_project.h"
#include "line/ui_power_ctrl.h"

namespace pomki::test {
namespace {

// The projectile template held by hand (kinematic, no gravity) and moved onto
// and off a started ragdoll standing on the ground.
class ProjectileTest : public GimmickTest {
  protected:
    void SetUp() override {
        GimmickTest::SetUp();
        Ground(-6);
        ragdoll = PlaceRagdoll({0, -6, 0});
        projectile = PlaceAt("StachooProject", {4, -5});
        auto* body = projectile->GetComponent<Rigidbody2D>();
        // A kinematic body is not pushed by contacts, so it stays where MoveTo() puts it.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        Frames(1);
        gm()->GameStart();
        Frames(30);  // the ragdoll is dynamic and standing
        gauge = world_->FindObjectOfType<UIPowerCtrl>();
    }
    // Setting the position reports no contact by itself; the frames run afterwards let physics
    // notice who came in or left.
    void MoveTo(Vector2 at, int frames = 5) {
        projectile->transform().SetPosition({at.x, at.y, 0});
        Frames(frames);
    }
    // Read anew before each move, since a dynamic ragdoll may have shifted.
    Vector2 ChestAt() {
        Vector3 p = Chest(*ragdoll)->transform().position();
        return {p.x, p.y};
    }

    PomkiRagdoll* ragdoll = nullptr;
    GameObject* projectile = nullptr;
    UIPowerCtrl* gauge = nullptr;
};

TEST_F(ProjectileTest, DrainsOncePerEntryOfTheCharacterAndAgainOnReEntry) {
    ASSERT_NE(gauge, nullptr);
    projectile->GetComponent<stachoo_project>()->HPvalue = 12;
    const float full = gauge->value;
    MoveTo(ChestAt());
    // With more than one part inside, a loss of exactly 12 rules out a drain for each part.
    ASSERT_GT(projectile->GetComponent<stachoo_project>()->partsInside(), 1)
        << "several parts are inside at once";
    EXPECT_FLOAT_EQ(gauge->value, full - 12) << "one drain for the whole character";
    Frames(30);
    EXPECT_FLOAT_EQ(gauge->value, full - 12) << "staying inside drains no more";
    MoveTo({4, -3});
    EXPECT_EQ(projectile->GetComponent<stachoo_project>()->partsInside(), 0);
    EXPECT_FLOAT_EQ(gauge->value, full - 12);
    MoveTo(ChestAt());
    EXPECT_FLOAT_EQ(gauge->value, full - 24) << "a new entry drains again";
    EXPECT_TRUE(projectile->activeSelf()) << "the projectile stays after a hit";
}

TEST_F(ProjectileTest, OtherObjectsAndAMissingGaugeDrainNothing) {
    const float full = gauge->value;
    GameObject* rock = Ball("Rock", {4, -3}, 0.3f);
    // Without gravity the rock waits at its place until the projectile gets there.
    rock->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    MoveTo({4, -3});
    EXPECT_FLOAT_EQ(gauge->value, full) << "a rock in the glow is no hit";
    MoveTo({4, 0});
    // With no gauge left to read, the test checks that the contact is still counted.
    GameObject::DestroyImmediate(gauge->gameObject());
    MoveTo(ChestAt());
    EXPECT_GT(projectile->GetComponent<stachoo_project>()->partsInside(), 0);
}

TEST_F(ProjectileTest, APartDestroyedInsideCountsAsGone) {
    const float full = gauge->value;
    projectile->GetComponent<stachoo_project>()->HPvalue = 5;
    MoveTo(ChestAt());
    EXPECT_FLOAT_EQ(gauge->value, full - 5);
    // The whole character is taken away while inside (a black hole, say): no
    // exit is ever reported, and the next character part to come in is a new entry.
    GameObject::DestroyImmediate(ragdoll->gameObject());
    Frames(2);
    EXPECT_EQ(projectile->GetComponent<stachoo_project>()->partsInside(), 0);
    // The tag makes this single ball count as a character part. Its entry costs another 5, which
    // makes 10 with the ragdoll's.
    GameObject* part = Ball("Pomki", {4, 0}, 0.2f);
    part->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    MoveTo({4, 0});
    EXPECT_FLOAT_EQ(gauge->value, full - 10);
}

}  // namespace
}  // namespace pomki::test
