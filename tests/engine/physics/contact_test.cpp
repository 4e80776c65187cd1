/*
 * Drops, moves and destroys bodies and checks which collision and trigger callbacks arrive, in
 * which step, and what their records say. ContactLog components on both sides write down a line
 * per callback; Take hands over the lines and empties the log, so each check covers the frames
 * since the last one. Tests usually run to the first contact with FramesUntil and then count
 * single steps. Later tests change the world from inside a callback or through layers and disabled
 * colliders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"
#include "platform/physics2d/physics2d.h"

namespace pomki::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PhysicsContactTest : public PhysicsWorldTest {
  protected:
    // Frames until `log` has a line, at most `limit`; how many ran.
    int FramesUntil(const ContactLog& log, int limit = 240) {
        // Returns at once if the log already has lines, so a caller that wants a new contact must
        // Take first. At the limit the log is still empty, and the caller's own check has to
        // notice.
        int n = 0;
        while (log.lines.empty() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(PhysicsContactTest, CollisionBeginsStaysEveryStepAndEnds) {
    auto* groundLog = Ground(0)->gameObject()->AddComponent<ContactLog>();
    Rigidbody2D* box = Box("Box", {0, 1});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    FramesUntil(*boxLog);
    EXPECT_THAT(boxLog->Take(), ElementsAre("Enter:Ground"));
    EXPECT_THAT(groundLog->Take(), ElementsAre("Enter:Box"));
    Frames(3);
    EXPECT_THAT(boxLog->Take(), ElementsAre("Stay:Ground", "Stay:Ground", "Stay:Ground"));
    EXPECT_THAT(groundLog->Take(), ElementsAre("Stay:Box", "Stay:Box", "Stay:Box"));
    // Moving the box out of reach ends the contact in the next step, where both sides hear one
    // exit in place of a stay.
    box->transform().SetPosition({0, 5, 0});
    Frames(1);
    EXPECT_THAT(boxLog->Take(), ElementsAre("Exit:Ground"));
    EXPECT_THAT(groundLog->Take(), ElementsAre("Exit:Box"));
    // Three frames are far too few to fall the 4.5 m back, so silence means that the exit came
    // once and the stays have stopped.
    Frames(3);
    EXPECT_THAT(boxLog->Take(), IsEmpty());
}

TEST_F(PhysicsContactTest, NormalPointsFromTheOtherColliderTowardsThisOne) {
    BoxCollider2D* ground = Ground(0);
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    Rigidbody2D* box = Box("Box", {0, 1});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    FramesUntil(*boxLog);
    ASSERT_FALSE(boxLog->collisions.empty());
    // Both references are used before more frames run, since further contacts may add records to
    // the logs.
    const Collision2D& seenByBox = boxLog->collisions.front();
    const Collision2D& seenByGround = groundLog->collisions.front();
    ASSERT_GT(seenByBox.contactCount(), 0);
    ASSERT_GT(seenByGround.contactCount(), 0);
    for (const ContactPoint2D& p : seenByBox.contacts()) {
        EXPECT_NEAR(p.normal.x, 0, 1e-5);
        EXPECT_NEAR(p.normal.y, 1, 1e-5);
    }
    for (const ContactPoint2D& p : seenByGround.contacts()) EXPECT_NEAR(p.normal.y, -1, 1e-5);
    // The same holds for the contacts a collider is asked for.
    Frames(30);
    ContactPoint2D contacts[4];
    auto* boxCollider = box->gameObject()->GetComponent<BoxCollider2D>();
    // Fills the caller's array and returns how many entries are valid; the rest must not be read.
    int n = boxCollider->GetContacts(contacts);
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(contacts[i].normal.y, 1, 1e-5);
        // In these points collider is the other side and otherCollider the one that was asked. The
        // ground has no body, so rigidbody is null when the box asks, while the ground asking
        // finds the box's body there.
        EXPECT_EQ(contacts[i].collider.get(), ground);
        EXPECT_EQ(contacts[i].otherCollider.get(), boxCollider);
        EXPECT_EQ(contacts[i].rigidbody.get(), nullptr);
        EXPECT_EQ(contacts[i].otherRigidbody.get(), box);
    }
    n = ground->GetContacts(contacts);
    ASSERT_GT(n, 0);
    EXPECT_NEAR(contacts[0].normal.y, -1, 1e-5);
    EXPECT_EQ(contacts[0].rigidbody.get(), box);
}

TEST_F(PhysicsContactTest, RecordNamesTheOtherSideAndTheImpact) {
    GameObject* ground = Ground(0)->gameObject();
    ground->SetTag("Floor");
    ground->SetLayer(10);
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody2D* box = Box("Box", {0, 2});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    FramesUntil(*boxLog);
    const Collision2D& c = boxLog->collisions.front();
    ASSERT_TRUE(c.gameObject);
    EXPECT_EQ(c.gameObject->tag(), "Floor");
    EXPECT_EQ(c.gameObject->layer(), 10);
    EXPECT_EQ(c.collider.get(), ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(c.rigidbody.get(), nullptr);
    EXPECT_EQ(c.otherRigidbody.get(), box);
    // Fallen 1.5 m: the ground comes at it at about sqrt(2 × 9.8 × 1.5) m/s.
    EXPECT_NEAR(c.relativeVelocity().y, 5.42f, 0.3f);
    EXPECT_EQ(groundLog->collisions.front().rigidbody.get(), box);
    // The velocity is the other side's minus one's own. The box falling at -5.42 sees the still
    // ground come at +5.42, and the ground sees the reverse. The tolerance of 0.3 leaves room for
    // the step: gravity adds about 0.16 m/s in each.
    EXPECT_NEAR(groundLog->collisions.front().relativeVelocity().y, -5.42f, 0.3f);
}

TEST_F(PhysicsContactTest, RestingBoxPushesWithItsWeightEachStep) {
    Ground(0);
    Rigidbody2D* box = Box("Box", {0, 0.5f});
    box->SetMass(2);
    Frames(60);
    ContactPoint2D contacts[8];
    int n = box->GetContacts(contacts);
    ASSERT_GT(n, 0);
    float impulse = 0;
    // The weight is shared among the contact points, so their sum is what counts. Holding 2 kg for
    // one step takes 2 × 9.8 / 60, about 0.327, and 2 % of that is allowed.
    for (int i = 0; i < n; ++i) impulse += contacts[i].normalImpulse;
    EXPECT_NEAR(impulse, 2 * 9.8f / 60, 2 * 9.8f / 60 * 0.02f);
}

TEST_F(PhysicsContactTest, ATriggerSwitchedOnOverASleepingBodyReportsItsEntry) {
    Ground(0);
    Rigidbody2D* box = Box("Box", {0, 0.5f});
    Frames(120);  // settled and asleep
    ASSERT_TRUE(box->IsSleeping());
    GameObject* zone = Make("Zone", {0, 0.5f});
    // Switched off while it is put together, so that the zone first appears in the world at its
    // full size and already as a trigger.
    zone->SetActive(false);
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->SetSize({2, 2});
    area->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    zone->SetActive(true);
    Frames(2);
    // The second frame may add a stay, so the entry is looked for among the lines instead of being
    // the whole list.
    EXPECT_THAT(zoneLog->Take(), ::testing::Contains("TriggerEnter:Box"));
}

TEST_F(PhysicsContactTest, TriggerEntersStaysExitsAndEntersAgain) {
    GameObject* zone = Make("Zone", {0, 0});
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->SetSize({2, 2});
    area->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball("Ball", {-2, 0}, 0.25f);
    ball->SetGravityScale(0);
    ball->SetVelocity({6, 0});  // 0.1 m a step
    auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
    // The ball's front starts at -1.75 and the zone's edge is at -1, so the entry comes after
    // about eight steps.
    FramesUntil(*zoneLog);
    EXPECT_THAT(zoneLog->Take(), ElementsAre("TriggerEnter:Ball"));
    EXPECT_THAT(ballLog->Take(), ElementsAre("TriggerEnter:Zone"));
    Frames(2);
    EXPECT_THAT(zoneLog->Take(), ElementsAre("TriggerStay:Ball", "TriggerStay:Ball"));
    // It passes through, pushed by nothing.
    Frames(40);
    // Forty steps carry the ball about 4 m, past x = 1.25 where it has left the zone entirely. An
    // unchanged speed shows that the trigger did not push back.
    EXPECT_NEAR(ball->velocity().x, 6, 1e-4);
    std::vector<std::string> lines = zoneLog->Take();
    // Asserted, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "TriggerExit:Ball");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "TriggerExit:Ball"), 1);
    ballLog->Take();
    // Back inside: it enters again.
    ball->SetVelocity({0, 0});
    ball->transform().SetPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_THAT(zoneLog->Take(), ElementsAre("TriggerEnter:Ball"));
    EXPECT_THAT(ballLog->Take(), ElementsAre("TriggerEnter:Zone"));
}

TEST_F(PhysicsContactTest, CallbacksReachTheCollidersObjectAndItsBodysObjectOnceEach) {
    Ground(0);
    GameObject* cart = Make("Cart", {0, 1});
    cart->AddComponent<Rigidbody2D>();
    auto* cartLog = cart->AddComponent<ContactLog>();
    cart->AddComponent<BoxCollider2D>();
    GameObject* bumper = Make("Bumper", {2, 1}, cart);
    bumper->AddComponent<BoxCollider2D>();
    auto* bumperLog = bumper->AddComponent<ContactLog>();
    // The two boxes hang level on one body and so land in the same step, which matters because
    // waiting stops at the first line. The cart's own box sits on the body's object itself, yet
    // that object is told once for it, not twice.
    FramesUntil(*cartLog);
    // The cart hears its own box and the bumper's; the bumper only its own.
    EXPECT_THAT(cartLog->Take(), ElementsAre("Enter:Ground", "Enter:Ground"));
    EXPECT_THAT(bumperLog->Take(), ElementsAre("Enter:Ground"));
}

struct DestroyCase {
    const char* name;
    bool byBox;                         // the box reacts (else the ground does)
    bool immediate;                     // DestroyImmediate (else Destroy at the end of the frame)
    std::vector<std::string> boxHears;  // in the step it lands and is destroyed
};

class PhysicsDestroyTest : public PhysicsContactTest,
                           public testing::WithParamInterface<DestroyCase> {};

TEST_P(PhysicsDestroyTest, BoxDestroyedInsideACallbackIsSafe) {
    const DestroyCase& c = GetParam();
    auto* groundLog = Ground(0)->gameObject()->AddComponent<ContactLog>();
    // The box falls inside a trigger, so that it has a trigger stay to hear
    // after its landing in the same step.
    GameObject* zone = Make("Zone", {0, 1});
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->SetSize({4, 4});
    area->SetIsTrigger(true);
    Rigidbody2D* box = Box("Box", {0, 0.7f});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    // Shared with the log so that the lines outlive it: boxLog dies with the box and must not be
    // read afterwards.
    auto heard = std::make_shared<std::vector<std::string>>();
    boxLog->journal = heard;
    // Turns empty once the object is destroyed. The reaction uses this to avoid destroying it
    // twice, and the test to see that it is gone.
    Ref<GameObject> boxObject = box->gameObject();
    ContactLog* reactor = c.byBox ? boxLog : groundLog;
    reactor->react = [&, immediate = c.immediate](ContactLog&, const std::string& hook) {
        if (hook != "Enter" || !boxObject) return;
        if (immediate) {
            // When the box reacts, this destroys the very component whose callback is running, so
            // delivery must not touch it again after the hook returns.
            World::Get().DestroyImmediate(boxObject.get());
        } else {
            GameObject::Destroy(boxObject.get());
        }
    };
    // Clearing before each frame drops the trigger lines heard while falling, so what remains
    // comes from the landing step. The loop watches the ground's log because the box's may be
    // gone.
    for (int i = 0; i < 60 && groundLog->lines.empty(); ++i) {
        heard->clear();
        Frames(1);
    }
    EXPECT_THAT(groundLog->Take(), ElementsAre("Enter:Box"));
    EXPECT_FALSE(boxObject);
    EXPECT_EQ(*heard, c.boxHears);
    // The ground hears the end; then all is quiet.
    heard->clear();
    Frames(1);
    // The box no longer exists when the end is reported, so the ground's line has a dash where its
    // name would be.
    EXPECT_THAT(groundLog->Take(), ElementsAre("Exit:-"));
    Frames(2);
    EXPECT_THAT(groundLog->Take(), IsEmpty());
    EXPECT_THAT(*heard, IsEmpty());
}

// With groundNow the box hears nothing, as the ground is told first and the box is gone before its
// turn. With boxNow it hears its own landing but not the zone's stay later in the step. Destroy
// waits for the end of the frame, so the later cases hear both.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsDestroyTest,
    testing::Values(DestroyCase{"boxNow", true, true, {"Enter:Ground"}},
                    DestroyCase{"boxLater", true, false, {"Enter:Ground", "TriggerStay:Zone"}},
                    DestroyCase{"groundNow", false, true, {}},
                    DestroyCase{"groundLater", false, false, {"Enter:Ground", "TriggerStay:Zone"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsContactTest, ObjectMadeInsideACallbackTakesPartFromTheNextStep) {
    auto* groundLog = Ground(0)->gameObject()->AddComponent<ContactLog>();
    Box("Box", {0, 0.6f});
    Rigidbody2D* made = nullptr;
    groundLog->react = [&](ContactLog&, const std::string& hook) {
        // The new ball's own landing is an enter too; without the check on made it would produce
        // another ball.
        if (hook == "Enter" && !made) made = Ball("Made", {3, 0.3f}, 0.25f);
    };
    FramesUntil(*groundLog);
    ASSERT_NE(made, nullptr);
    // Compared exactly: the ball must not have moved in the step that made it. Its underside is
    // 0.05 above the ground, which it covers well within the ten frames below.
    EXPECT_EQ(made->position().y, 0.3f);
    groundLog->Take();
    Frames(10);
    EXPECT_THAT(groundLog->lines, testing::Contains("Enter:Made"));
    EXPECT_LT(made->position().y, 0.3f);
}

TEST_F(PhysicsContactTest, LayerMatrixKeepsAPairApart) {
    Ground(0);
    Rigidbody2D* solid = Box("Solid", {-2, 1});
    Rigidbody2D* ghost = Box("Ghost", {2, 1});
    ghost->gameObject()->SetLayer(12);  // never touches Default (Physics2D.yaml)
    auto* ghostLog = ghost->gameObject()->AddComponent<ContactLog>();
    Frames(60);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);
    // One second of free fall from 1 ends near -3.9, so below -2 the ghost has passed straight
    // through the ground.
    EXPECT_LT(ghost->position().y, -2);
    EXPECT_THAT(ghostLog->lines, IsEmpty());
    // Pairs set by number, and pairs changed while running.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(13, 14));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 9));
    Physics2D::IgnoreLayerCollision(0, 9);
    solid->gameObject()->SetLayer(9);
    // After 60 frames the box may be asleep, and a sleeping body would not fall however the pairs
    // change. Awake and without support, it drops about 1.25 m in the next 30 frames.
    solid->WakeUp();
    Frames(30);
    EXPECT_LT(solid->position().y, 0);
}

TEST_F(PhysicsContactTest, DisabledColliderEndsItsContacts) {
    Ground(0);
    Rigidbody2D* box = Box("Box", {0, 0.5f});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    Frames(5);
    boxLog->Take();
    box->gameObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The body is still there and touching nothing counts as an end like any other: one exit in
    // the next step, then silence.
    Frames(1);
    EXPECT_THAT(boxLog->Take(), ElementsAre("Exit:Ground"));
    Frames(1);
    EXPECT_THAT(boxLog->Take(), IsEmpty());
}

}  // namespace
}  // namespace pomki::test
