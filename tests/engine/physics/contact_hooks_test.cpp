/*
 * Checks that a component class knows which contact hooks it overrides, and that contacts then
 * reach the right listeners. Small listener classes cover the ways a hook can come about:
 * overridden directly, inherited, added to a base's, or private. The first suite compares the hook
 * mask in each class's ClassInfo with the expected bits. The delivery tests then run real
 * contacts, with listeners placed beside silent components, added in mid-contact, or left behind
 * when a body is removed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics2d/point_effector2d.h"

namespace pomki::test {

// Hears only what hits it.
class HitCounter : public Component {
    POMKI_COMPONENT(HitCounter, Component)
  public:
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
};
POMKI_REGISTER(HitCounter);

// Overrides nothing itself: hears through its base.
class QuietHitCounter : public HitCounter {
    // The class declares no hook, so its mask must come from what it inherits and not just from
    // its own members.
    POMKI_COMPONENT(QuietHitCounter, HitCounter)
};
POMKI_REGISTER(QuietHitCounter);

// Adds a hook of its own to its base's.
class HitAndStayCounter : public HitCounter {
    POMKI_COMPONENT(HitAndStayCounter, HitCounter)
  public:
    int stays = 0;
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
};
POMKI_REGISTER(HitAndStayCounter);

// Keeps its trigger hook to itself: still a listener.
class PrivateTriggerListener : public Component {
    POMKI_COMPONENT(PrivateTriggerListener, Component)
  public:
    int exits = 0;

  private:
    // Private access does not stop a virtual call made through the base class, but code outside
    // the class cannot name this override. Finding the hook must therefore not depend on naming it
    // from there.
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};
POMKI_REGISTER(PrivateTriggerListener);

namespace {

using testing::ElementsAre;

struct HooksCase {
    const char* name;
    // Points at the class's own record, as returned by reference from StaticClass, so the case
    // holds no copy that could go out of step.
    const ClassInfo* info;
    ContactHooks hooks;
};

class ContactHooksTest : public testing::TestWithParam<HooksCase> {};

TEST_P(ContactHooksTest, ClassKnowsTheHooksItOverrides) {
    EXPECT_EQ(GetParam().info->contactHooks(), GetParam().hooks) << GetParam().name;
}

constexpr ContactHooks kAllHooks = kHookCollisionEnter | kHookCollisionStay | kHookCollisionExit |
                                   kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit;

// ContactLog stands at one end with all six bits, and the components expecting 0 at the other: a
// class without contact hooks must be known as silent. HitAndStayCounter shows that a derived
// class adds its bit to the inherited one.
INSTANTIATE_TEST_SUITE_P(
    Classes, ContactHooksTest,
    testing::Values(HooksCase{"ContactLog", &ContactLog::StaticClass(), kAllHooks},
                    HooksCase{"HitCounter", &HitCounter::StaticClass(), kHookCollisionEnter},
                    HooksCase{"QuietHitCounter", &QuietHitCounter::StaticClass(),
                              kHookCollisionEnter},
                    HooksCase{"HitAndStayCounter", &HitAndStayCounter::StaticClass(),
                              kHookCollisionEnter | kHookCollisionStay},
                    HooksCase{"PrivateTriggerListener", &PrivateTriggerListener::StaticClass(),
                              kHookTriggerExit},
                    HooksCase{"PointEffector2D", &PointEffector2D::StaticClass(),
                              kHookTriggerEnter | kHookTriggerStay},
                    HooksCase{"Rigidbody2D", &Rigidbody2D::StaticClass(), 0},
                    HooksCase{"BoxCollider2D", &BoxCollider2D::StaticClass(), 0},
                    HooksCase{"SpriteRenderer", &SpriteRenderer::StaticClass(), 0}),
    [](const testing::TestParamInfo<HooksCase>& info) { return std::string(info.param.name); });

using ContactHooksDeliveryTest = PhysicsWorldTest;

TEST_F(ContactHooksDeliveryTest, InheritedAndOwnHooksAreCalledBesideSilentComponents) {
    BoxCollider2D* ground = Ground(0);
    ground->gameObject()->AddComponent<SpriteRenderer>();
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    Rigidbody2D* box = Box("Box", {0, 1});
    // A silent component comes before the listeners, so delivery has to pass over it and still
    // reach those behind it.
    box->gameObject()->AddComponent<SpriteRenderer>();
    auto* quiet = box->gameObject()->AddComponent<QuietHitCounter>();
    auto* both = box->gameObject()->AddComponent<HitAndStayCounter>();
    // Stops on the very step of landing, so the counts below belong to that step. The cap of 240
    // makes a missing contact fail at the assert instead of looping forever.
    for (int i = 0; i < 240 && quiet->hits == 0; ++i) Frames(1);
    ASSERT_EQ(quiet->hits, 1);
    EXPECT_EQ(both->hits, 1);
    // The step that begins a contact brings an enter and no stay; the three steps after it bring
    // one stay each and no further enter.
    EXPECT_EQ(both->stays, 0);
    Frames(3);
    EXPECT_EQ(quiet->hits, 1);
    EXPECT_EQ(both->stays, 3);
    // The ground's log still hears every hook, with the box as the other side.
    EXPECT_THAT(groundLog->Take(), ElementsAre("Enter:Box", "Stay:Box", "Stay:Box", "Stay:Box"));
}

TEST_F(ContactHooksDeliveryTest, PrivateTriggerHookHearsTheExit) {
    GameObject* zone = Make("Zone", {0, 0});
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->SetSize({2, 2});
    area->SetIsTrigger(true);
    auto* listener = zone->AddComponent<PrivateTriggerListener>();
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.25f);
    // Without gravity the ball stays inside the zone until it is moved.
    ball->SetGravityScale(0);
    Frames(2);
    EXPECT_EQ(listener->exits, 0);
    ball->transform().SetPosition({5, 0, 0});
    // At x = 5 the ball is well past the zone's edge at 1. The second frame shows that the exit is
    // not repeated.
    Frames(2);
    EXPECT_EQ(listener->exits, 1);
}

TEST_F(ContactHooksDeliveryTest, ListenerAddedWhileTouchingHearsTheNextStay) {
    BoxCollider2D* ground = Ground(0);
    Rigidbody2D* box = Box("Box", {0, 0.5f});
    box->gameObject()->AddComponent<SpriteRenderer>();
    Frames(10);  // touching, heard by nobody
    auto* boxHears = box->gameObject()->AddComponent<HitAndStayCounter>();
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    // The contact began before the listeners existed, so they join it halfway: one stay for each
    // step, and no late enter.
    Frames(2);
    EXPECT_EQ(boxHears->stays, 2);
    EXPECT_THAT(groundLog->Take(), ElementsAre("Stay:Box", "Stay:Box"));
}

// A body taken away ends its contacts: the side left hears the end from a
// collider that reads as absent, and the old shape's collider hears nothing.
TEST_F(ContactHooksDeliveryTest, BodyRemovedUnderItsColliderEndsFromAnAbsentSide) {
    BoxCollider2D* ground = Ground(0);
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    Rigidbody2D* box = Box("Box", {0, 0.5f});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    Frames(3);
    // Emptying both logs drops the enter and stays of the first frames, leaving what the removal
    // causes.
    groundLog->Take();
    boxLog->Take();
    // Fetched before the body is destroyed, because box must not be used after that.
    auto* collider = box->gameObject()->GetComponent<BoxCollider2D>();
    World::Get().DestroyImmediate(box);
    collider->SetEnabled(false);  // so that nothing takes the freed slot
    Frames(1);
    EXPECT_THAT(groundLog->Take(), ElementsAre("Exit:-"));
    // The box's object and its log are still alive here, so the empty list means nothing was sent,
    // not that nobody could hear.
    EXPECT_THAT(boxLog->Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace pomki::test
