#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/physics_test_world.h"

namespace pomki::test {
namespace {

// Contacts are read as late as possible and kept while nothing changes; these
// check that what game code reads is what it would have read at once.
class ContactReadingTest : public PhysicsWorldTest {
  protected:
    void Reopen() {
        Restart();
        physics_ = world_->AddSystem(std::make_unique<PhysicsSystem>(*world_));
    }
};

// Compares the references too when both are of the world now open.
void ExpectSamePoints(std::span<const ContactPoint2D> seen, std::span<const ContactPoint2D> want,
                      bool references = true) {
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_EQ(seen[i].point, want[i].point);
        EXPECT_EQ(seen[i].normal, want[i].normal);
        EXPECT_EQ(seen[i].separation, want[i].separation);
        EXPECT_EQ(seen[i].normalImpulse, want[i].normalImpulse);
        EXPECT_EQ(seen[i].tangentImpulse, want[i].tangentImpulse);
        EXPECT_EQ(seen[i].relativeVelocity, want[i].relativeVelocity);
        if (!references) continue;
        EXPECT_EQ(seen[i].collider.get(), want[i].collider.get());
        EXPECT_EQ(seen[i].rigidbody.get(), want[i].rigidbody.get());
    }
}

// Moves and speeds up its own body when a stay reaches it, before any other
// listener of the object reads the record.
class ShoveOnStay : public Component {
    POMKI_COMPONENT(ShoveOnStay, Component)
  public:
    bool shoved = false;
    void OnCollisionStay2D(const Collision2D&) override {
        if (shoved) return;
        shoved = true;
        auto* rb = gameObject()->GetComponent<Rigidbody2D>();
        rb->SetPosition({3, 4});
        rb->SetRotation(40);
        rb->SetVelocity({7, -2});
        rb->SetAngularVelocity(90);
    }
};
POMKI_REGISTER(ShoveOnStay);

// A listener after the one that moved the body reads the record's points and
// impact as the step left them, as one before it would have.
TEST_F(ContactReadingTest, ARecordReadsAsTheStepLeftItAfterAnEarlierListenerMovedTheBody) {
    struct Seen {
        std::vector<ContactPoint2D> points;
        std::vector<std::string> others;  // the other collider's object, by point
        Vector2 relativeVelocity;
        Vector2 boxAfter;
    };
    auto play = [&](bool shove) {
        Ground(0);
        Rigidbody2D* box = Box("Box", {0.3f, 0.7f});
        box->SetRotation(12);  // lands on a corner and rocks
        if (shove) box->gameObject()->AddComponent<ShoveOnStay>();
        auto* log = box->gameObject()->AddComponent<ContactLog>();
        Seen seen;
        log->react = [&](ContactLog& self, const std::string& hook) {
            if (hook != "Stay" || !seen.points.empty()) return;
            const Collision2D& c = self.collisions.back();
            seen.points.assign(c.contacts().begin(), c.contacts().end());
            seen.relativeVelocity = c.relativeVelocity();
            for (const ContactPoint2D& p : seen.points)
                seen.others.push_back(p.collider ? p.collider->gameObject()->name() : "-");
        };
        for (int i = 0; i < 240 && seen.points.empty(); ++i) Frames(1);
        seen.boxAfter = box->position();
        return seen;
    };
    const Seen still = play(false);
    Reopen();
    const Seen shoved = play(true);
    ASSERT_FALSE(still.points.empty());
    EXPECT_NE(shoved.boxAfter, still.boxAfter);  // the shove took place
    ExpectSamePoints(shoved.points, still.points, false);
    EXPECT_EQ(shoved.others, still.others);
    EXPECT_EQ(still.others.front(), "Ground");
    EXPECT_EQ(shoved.relativeVelocity, still.relativeVelocity);
}

// A collider asked for its contacts twice reads the second time what the
// world holds then, whatever changed in between.
TEST_F(ContactReadingTest, AColliderAskedAgainReadsWhatChangedSinceItsLastAsk) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody2D& box, Rigidbody2D& ball)> change;
        bool changes;  // the second read must differ from the first
    };
    const Case cases[] = {
        {"nothing", [](Rigidbody2D&, Rigidbody2D&) {}, false},
        {"the ball sped up",
         [](Rigidbody2D&, Rigidbody2D& ball) {
             ball.SetVelocity({2, 0});
         },
         true},
        {"the box spun", [](Rigidbody2D& box, Rigidbody2D&) { box.SetAngularVelocity(120); }, true},
        {"the ball pushed",
         [](Rigidbody2D&, Rigidbody2D& ball) {
             ball.AddForce({0, 50}, ForceMode2D::Impulse);
         },
         true},
        {"the ball moved off",
         [](Rigidbody2D&, Rigidbody2D& ball) {
             ball.SetPosition({6, 6});
         },
         false},
        {"the ball switched off",
         [](Rigidbody2D&, Rigidbody2D& ball) { ball.gameObject()->SetActive(false); }, true},
        {"the box made heavier", [](Rigidbody2D& box, Rigidbody2D&) { box.SetMass(9); }, false},
        {"a step", [](Rigidbody2D& box, Rigidbody2D&) { box.SetAngularVelocity(60); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        Ground(0);
        Rigidbody2D* box = Box("Box", {0, 0.5f}, {2, 1});
        Rigidbody2D* ball = Ball("Ball", {0.4f, 1.3f}, 0.3f);
        Frames(20);
        auto* collider = box->gameObject()->GetComponent<BoxCollider2D>();
        ContactPoint2D first[16];
        int n = collider->GetContacts(first);
        ASSERT_GE(n, 3);  // on the ground and under the ball
        c.change(*box, *ball);
        if (std::string(c.name) == "a step") Frames(1);
        ContactPoint2D again[16];
        int m = collider->GetContacts(again);
        // The body's own query keeps nothing: it is what the collider must read.
        ContactPoint2D fresh[16];
        int k = box->GetContacts(fresh);
        ExpectSamePoints(std::span(again, m), std::span(fresh, k));
        if (c.changes) {
            bool differs = m != n;
            for (int i = 0; i < std::min(m, n) && !differs; ++i)
                differs = again[i].relativeVelocity != first[i].relativeVelocity ||
                          again[i].point != first[i].point;
            EXPECT_TRUE(differs);
        }
    }
}

}  // namespace
}  // namespace pomki::test
