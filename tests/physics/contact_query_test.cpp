#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "physics/world_helpers.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddGround;
using test::kStep;
using test::StepFor;

// The other shapes a body's contacts name, and the sum of their impulses.
struct QueriedContacts {
    std::set<std::uint32_t> others;
    float impulse = 0.0f;
    int points = 0;
};

QueriedContacts AskContactsOf(const PhysicsWorld& world, BodyId body) {
    ShapeContact contacts[16];
    QueriedContacts seen;
    seen.points = world.GetContacts(body, contacts);
    for (int i = 0; i < seen.points; ++i) {
        seen.others.insert(contacts[i].other.shape.index);
        seen.impulse += contacts[i].point.normalImpulse;
    }
    return seen;
}

// A stack on the ground: each body keeps its own contacts however the bodies
// are asked in turn, and what a destruction or a step changes is seen at once.
TEST(ContactQueryTest, BodiesAskedInTurnEachSeeTheirOwnContactsAsTheyStand) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyId low = AddBody(world, BodyType::Dynamic, {0.0f, 0.5f});
    ShapeId lowShape = AddBox(world, low, {1.0f, 1.0f});
    BodyId high = AddBody(world, BodyType::Dynamic, {0.0f, 1.5f});
    ShapeId highShape = AddBox(world, high, {1.0f, 1.0f});
    StepFor(world, 0.5f);

    for (int round = 0; round < 2; ++round) {
        QueriedContacts l = AskContactsOf(world, low);
        QueriedContacts h = AskContactsOf(world, high);
        EXPECT_EQ(l.others, (std::set<std::uint32_t>{ground.index, highShape.index}));
        EXPECT_EQ(h.others, std::set<std::uint32_t>{lowShape.index});
        // The low box carries both: twice the push of the high one.
        EXPECT_NEAR(l.impulse, 3.0f * h.impulse, 0.05f * l.impulse);
    }
    // One shape's contacts are that shape's, from the body's run.
    ShapeContact one[4];
    EXPECT_EQ(world.GetContacts(highShape, one), 2);
    EXPECT_EQ(world.GetContacts(lowShape, one), 4);

    // Gone between two steps: no longer among the low box's contacts.
    QueriedContacts before = AskContactsOf(world, low);
    world.Destroy(high);
    QueriedContacts after = AskContactsOf(world, low);
    EXPECT_EQ(before.points, 4);
    EXPECT_EQ(after.others, std::set<std::uint32_t>{ground.index});
    // A body made in the freed slot starts with none of its contacts.
    BodyId fresh = AddBody(world, BodyType::Dynamic, {5.0f, 5.0f});
    EXPECT_EQ(fresh.index, high.index);
    EXPECT_EQ(AskContactsOf(world, fresh).points, 0);

    // After a step the low box alone pushes only its own weight.
    StepFor(world, 0.5f);
    QueriedContacts alone = AskContactsOf(world, low);
    EXPECT_NEAR(alone.impulse, 9.8f * kStep, 0.05f * 9.8f * kStep);
}

}  // namespace
}  // namespace pomki
