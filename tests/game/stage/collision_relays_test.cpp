/*
 * Drops balls on a floor that carries one relay component and counts the events it raises as
 * contacts begin, last and end. Each test subscribes before it adds a ball, so that no early
 * contact is missed, then runs frames and compares the counts. The relays differ in their filter,
 * by layer, tag or mask, and in whether they report a contact once or on each step.
 */
#include <gmock/gmock.h>

#include "game/stage/stage_fixture.h"
#include "gimmicks/collision_relays.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki::test {
namespace {

class RelayTest : public StageTest {
  protected:
    void SetUp() override { world_->ResetActiveScene("Relays"); }
    // A static floor carrying the relay.
    template <class R>
    R* Floor(bool trigger = false) {
        GameObject* floor = world_->CreateObject("Floor");
        auto* box = floor->AddComponent<BoxCollider2D>();
        box->SetSize({10, 1});
        if (trigger) box->SetIsTrigger(true);
        return floor->AddComponent<R>();
    }
    GameObject* Ball(const std::string& name, float x, float y, int layer,
                     const std::string& tag = "Untagged") {
        GameObject* ball = world_->CreateObject(name);
        ball->SetLayer(layer);
        ball->SetTag(tag);
        ball->transform().SetPosition({x, y, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        return ball;
    }
};

TEST_F(RelayTest, LayerRelayFiresOncePerObjectInContact) {
    auto* relay = Floor<CollidingLayer>();  // layer "Liquid" (9)
    int fired = 0;
    relay->collidingEvent.AddListener([&] { ++fired; });
    // The drops stand at x -4.5 to 4.5, one unit apart. With a radius of 0.25 they do not touch
    // each other, and all of them land on the floor, which is 10 wide.
    for (int i = 0; i < 10; ++i) Ball("Drop" + std::to_string(i), -4.5f + i, 1, 9);
    Ball("Stone", 0, 3, 0);
    Frames(120);
    EXPECT_EQ(fired, 10) << "ten drops settle and stay: ten events, not one per step";
    EXPECT_EQ(relay->objList.size(), 10u);
}

TEST_F(RelayTest, TagRelayInvokesSubscribersOnTouch) {
    auto* relay = Floor<CollidingEnterTag>();
    relay->tagName = "HimawariSeed";
    int seeds = 0;
    // The handler adds a bool, so the sum rises only when the collision names the seed, not the
    // floor, as its object.
    relay->collisionEnterMethod.Add(
        [&](const Collision2D& c) { seeds += c.gameObject->CompareTag("HimawariSeed"); });
    Ball("Seed", -1, 1, 0, "HimawariSeed");
    Ball("Rock", 1, 1, 0, "Rock");
    Frames(90);
    EXPECT_EQ(seeds, 1);
}

TEST_F(RelayTest, MaskRelayIgnoresItsLayersAndReportsEnds) {
    auto* relay = Floor<CollidingLayerMask>();
    // Set bits name the layers this relay ignores: the ball on layer 10 stays silent and the one
    // on layer 21 reports.
    relay->layerMask = 1 << 10;  // ignore lines
    int begins = 0, ends = 0;
    relay->collidingEvent.AddListener([&] { ++begins; });
    relay->collisionExit.AddListener([&] { ++ends; });
    Ball("LineBit", -1, 1, 10);
    GameObject* rock = Ball("Rock", 1, 1, 21);
    Frames(90);
    EXPECT_EQ(begins, 1);
    // The contact ends because its body is destroyed, not because it moves away, and the relay
    // must still report the end and drop its entry.
    GameObject::Destroy(rock);
    Frames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(relay->colList.empty());
}

TEST_F(RelayTest, TriggerRelayCountsEntriesOnceAndExits) {
    auto* relay = Floor<CollidingLayerTrigger>(true);
    // Here set bits let a layer through, the reverse of CollidingLayerMask, so -1 admits all
    // layers.
    relay->layerMask = -1;
    int enters = 0, exits = 0;
    relay->triggerEnterEvent.AddListener([&] { ++enters; });
    relay->triggerExitEvent.AddListener([&] { ++exits; });
    GameObject* ball = Ball("Ball", 0, 0, 0);
    // Without gravity the ball stays inside the trigger until the test moves it out.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Frames(10);
    EXPECT_EQ(enters, 1);
    ball->transform().SetPosition({0, 5, 0});
    Frames(5);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(relay->objList.empty());
}

TEST_F(RelayTest, StayRelayFiresEveryStep) {
    auto* relay = Floor<CollisionStayEvent>();
    relay->layerMask = -1;
    int stays = 0;
    relay->collisionStayEvent.AddListener([&] { ++stays; });
    // The floor's top is at y 0.5 and the radius is 0.25, so the ball rests at 0.75. It starts
    // 0.01 above that and settles within the first 60 frames.
    Ball("Box", 0, 0.76f, 0);
    Frames(60);
    int settled = stays;
    Frames(30);
    // Thirty events in thirty frames takes one physics step per frame and one event per step for
    // the single body.
    EXPECT_EQ(stays - settled, 30);
}

}  // namespace
}  // namespace pomki::test
