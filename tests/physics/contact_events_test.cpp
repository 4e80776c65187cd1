/*
 * Checks what the world reports about touching shapes after each step: begin, stay and end for
 * solid pairs, enter, stay and exit for triggers, and the points that go with them. Most tests
 * place bodies in a fresh world, call Step and look a pair up in the report, since the lists are
 * refilled by stepping. Others change the world between a step and the reading of its report, and
 * expect the records and points to stay as that step left them, with the consequences appearing
 * one step later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/world_helpers.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddCircle;
using test::AddGround;
using test::kStep;
using test::StepFor;

// Nothing means that the pair is in none of the three solid lists, which is the case before the
// first touch and again in the steps after an End.
enum class Seen { Nothing, Begin, Stay, End };

// Which of the solid lists the pair (a, b) is in after the last step.
Seen Where(const PhysicsWorld& world, ShapeId a, ShapeId b, const ContactEvent** event = nullptr) {
    // A pair is matched either way round, so callers need not know which shape is side a. The
    // event handed back points into the report's own list and is no copy, so it has to be read
    // before the next Step; it is null when the result is Nothing.
    const ContactReport& r = world.Contacts();
    auto find = [&](const std::vector<ContactEvent>& list) -> const ContactEvent* {
        for (const ContactEvent& e : list)
            if ((e.a.shape == a && e.b.shape == b) || (e.a.shape == b && e.b.shape == a)) return &e;
        return nullptr;
    };
    // All three lists are searched even after a match, so that a pair listed twice in one step
    // fails here instead of passing as its first hit.
    int hits = 0;
    Seen seen = Seen::Nothing;
    const ContactEvent* found = nullptr;
    if (const ContactEvent* e = find(r.begins)) ++hits, seen = Seen::Begin, found = e;
    if (const ContactEvent* e = find(r.stays)) ++hits, seen = Seen::Stay, found = e;
    if (const ContactEvent* e = find(r.ends)) ++hits, seen = Seen::End, found = e;
    EXPECT_LE(hits, 1) << "a pair in more than one list";
    if (event) *event = found;
    return seen;
}

// The sequence of lists a pair went through, runs collapsed: "begin stay end".
std::string Compress(const std::vector<Seen>& seen) {
    std::string out;
    Seen last = Seen::Nothing;
    for (Seen s : seen) {
        if (s == last) continue;
        last = s;
        // Nothing adds no word, but it has already reset last, so begin, nothing, begin comes out
        // as "begin begin" and a gap cannot hide a second touch. Two begins in adjacent steps do
        // collapse into one, which is why the caller counts them as well.
        if (s == Seen::Nothing) continue;
        if (!out.empty()) out += ' ';
        out += s == Seen::Begin ? "begin" : s == Seen::Stay ? "stay" : "end";
    }
    return out;
}

TEST(ContactEventsTest, BoxLandingThenLiftedAwayBeginsStaysAndEndsOnce) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 2.0f});
    ShapeDef def;
    def.density = 2.0f;  // mass 2
    ShapeId boxShape = AddBox(world, box, {1.0f, 1.0f}, def);

    std::vector<Seen> seen;
    int begins = 0, ends = 0, stays = 0;
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        Seen s = Where(world, ground, boxShape);
        begins += s == Seen::Begin;
        stays += s == Seen::Stay;
        seen.push_back(s);
    }
    // The box now hangs 4.5 m clear of the ground and starts from rest, so the ten steps below are
    // too few for it to land again and begin a second contact.
    world.SetTransform(box, {0.0f, 5.0f}, 0.0f);
    world.SetLinearVelocity(box, {0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) {
        world.Step(kStep);
        Seen s = Where(world, ground, boxShape);
        ends += s == Seen::End;
        seen.push_back(s);
    }
    EXPECT_EQ(Compress(seen), "begin stay end");
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(stays, 100);  // every step while resting, asleep or not
}

TEST(ContactEventsTest, RestingBoxReportsNormalsTowardsEachSideAndItsWeightAsImpulse) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 0.55f});
    ShapeDef def;
    def.density = 2.0f;
    ShapeId boxShape = AddBox(world, box, {1.0f, 1.0f}, def);
    // A sleeping body is not solved. Keeping this one awake means that the impulses read below
    // belong to the last step.
    world.SetSleepingAllowed(box, false);
    StepFor(world, 1.0f);

    const ContactEvent* event = nullptr;
    ASSERT_EQ(Where(world, ground, boxShape, &event), Seen::Stay);
    // The ground was made first, so it is side a; points are as a sees them.
    EXPECT_EQ(event->a.shape, ground);
    EXPECT_EQ(event->b.body, box);
    auto points = world.Contacts().PointsOf(*event);
    ASSERT_EQ(points.size(), 2u);
    float impulse = 0.0f;
    for (const ContactPoint& p : points) {
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);  // from the box towards the ground
        EXPECT_NEAR(p.Flipped().normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_GT(p.normalImpulse, 0.0f);
        impulse += p.normalImpulse;
    }
    // At rest the ground has to cancel the speed gravity adds in one step, so the impulse is mass
    // 2 * 9.8 * kStep. The two corners share it, hence the sum, which may be off by 2 percent.
    EXPECT_NEAR(impulse, 2.0f * 9.8f * kStep, 0.02f * 2.0f * 9.8f * kStep);

    // A shape's own contact query sees the normal pointing at itself.
    ShapeContact fromBox[4];
    ASSERT_EQ(world.GetContacts(boxShape, fromBox), 2);
    for (const ShapeContact& c : std::span(fromBox, 2)) {
        EXPECT_EQ(c.shape, boxShape);
        EXPECT_EQ(c.other.shape, ground);
        EXPECT_NEAR(c.point.normal.y, 1.0f, 1e-4f);
    }
    ShapeContact fromGround[4];
    ASSERT_EQ(world.GetContacts(ground, fromGround), 2);
    // This is the same contact as above with its normal turned round: +1 when the box asks, -1
    // when the ground asks.
    EXPECT_NEAR(fromGround[0].point.normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(fromGround[0].other.body, box);
    ShapeContact one[1];
    EXPECT_EQ(world.GetContacts(box, one), 1);  // a full buffer stops there
}

TEST(ContactEventsTest, EachShapeOfABodyIsItsOwnPair) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyId body = AddBody(world, BodyType::Dynamic, {0.0f, 0.6f});
    ShapeId left = world.CreateShape(body, BoxGeometry{{-1.0f, 0.0f}, {0.5f, 0.5f}, 0.0f});
    ShapeId right = world.CreateShape(body, BoxGeometry{{1.0f, 0.0f}, {0.5f, 0.5f}, 0.0f});
    // The undersides start at 0.6 - 0.25 = 0.35 m, a fall of about 0.27 s, so both boxes have
    // landed well before the half second is over.
    StepFor(world, 0.5f);
    EXPECT_EQ(world.Contacts().stays.size(), 2u);
    EXPECT_EQ(Where(world, ground, left), Seen::Stay);
    EXPECT_EQ(Where(world, ground, right), Seen::Stay);
}

TEST(ContactEventsTest, TriggerReportsEnterStayExitWithoutPointsAndAgainOnReturn) {
    PhysicsWorld world;
    BodyId zoneBody = AddBody(world, BodyType::Static, {0.0f, 0.0f});
    ShapeDef sensor;
    sensor.sensor = true;
    // The zone reaches from y = -0.5 to 0.5 and nothing solid lies below it. A ball of radius 0.25
    // overlaps it while its centre is between 0.75 and -0.75, then falls on and leaves.
    ShapeId zone = AddBox(world, zoneBody, {4.0f, 1.0f}, sensor);
    BodyId ball = AddBody(world, BodyType::Dynamic, {0.0f, 2.0f});
    ShapeId ballShape = AddCircle(world, ball, 0.25f);

    auto count = [&](const std::vector<ContactEvent>& list) {
        int n = 0;
        for (const ContactEvent& e : list) {
            // The zone was made first and is expected as side a. An event with the sides swapped
            // would not be counted, and the totals below would fail.
            n += e.a.shape == zone && e.b.shape == ballShape;
            EXPECT_EQ(e.pointCount, 0u);
        }
        return n;
    };
    for (int pass = 0; pass < 2; ++pass) {
        int enters = 0, stays = 0, exits = 0;
        for (int i = 0; i < 90; ++i) {
            world.Step(kStep);
            enters += count(world.Contacts().triggerEnters);
            stays += count(world.Contacts().triggerStays);
            exits += count(world.Contacts().triggerExits);
            EXPECT_TRUE(world.Contacts().begins.empty());
            // While the ball is inside the zone, the contact query still returns nothing, because
            // it covers solid contacts and not trigger overlaps.
            if (enters == 1 && exits == 0) {
                ShapeContact none[2];
                EXPECT_EQ(world.GetContacts(zone, none), 0);
            }
        }
        EXPECT_EQ(enters, 1) << "pass " << pass;
        EXPECT_GT(stays, 3) << "pass " << pass;
        EXPECT_EQ(exits, 1) << "pass " << pass;
        EXPECT_LT(world.Position(ball).y, -2.0f);  // fell straight through
        // No step runs while the ball is carried back up past the zone, so the move itself causes
        // no enter or exit. Clearing the velocity makes the second pass fall like the first.
        world.SetTransform(ball, {0.0f, 2.0f}, 0.0f);
        world.SetLinearVelocity(ball, {0.0f, 0.0f});
    }
}

TEST(ContactEventsTest, RecordsStayReadableWhenTheirBodiesAreDestroyedBeforeDelivery) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyDef def;
    def.type = BodyType::Dynamic;
    std::vector<BodyId> balls;
    for (int i = 0; i < 3; ++i) {
        // A centre at 0.24 with radius 0.25 sinks each ball 0.01 into the ground, so all three
        // contacts begin on the very first step.
        def.position = {static_cast<float>(i) * 2.0f, 0.24f};
        def.user = 100 + i;
        balls.push_back(world.CreateBody(def));
        AddCircle(world, balls.back(), 0.25f);
    }
    world.Step(kStep);
    ASSERT_EQ(world.Contacts().begins.size(), 3u);

    // Deliver, and let each callback destroy the body it is told about, as
    // game code may: the records in hand stay intact and name what was there.
    for (const ContactEvent& e : world.Contacts().begins) {
        EXPECT_EQ(e.a.shape, ground);
        ASSERT_TRUE(world.IsValid(e.b.body));
        EXPECT_EQ(e.b.bodyUser, world.User(e.b.body));
        // The loop is walking the world's own list at this point, so Destroy must neither shrink
        // nor reorder begins. The points must survive too, as the last check in the loop asks for
        // them.
        world.Destroy(e.b.body);
        EXPECT_FALSE(world.IsValid(e.b.body));
        EXPECT_FALSE(world.IsValid(e.b.shape));
        EXPECT_TRUE(world.IsValid(e.a.shape));
        EXPECT_EQ(world.Contacts().PointsOf(e).size(), 1u);
    }
    world.Step(kStep);
    const ContactReport& r = world.Contacts();
    EXPECT_TRUE(r.begins.empty());
    EXPECT_TRUE(r.stays.empty());
    // The ends arrive with the step after the destruction. The bodies can no longer be looked up,
    // so the user value has to come from the record itself: 100, 101 and 102.
    ASSERT_EQ(r.ends.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.ends[i].a.shape, ground);
        EXPECT_FALSE(world.IsValid(r.ends[i].b.body));
        EXPECT_EQ(r.ends[i].b.bodyUser, 100u + i);  // in slot order
    }
    // An end is reported for one step and is gone after the next.
    world.Step(kStep);
    EXPECT_TRUE(world.Contacts().ends.empty());
}

TEST(ContactEventsTest, DisablingAShapeEndsItsContactsAndEnablingBeginsThemAgain) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 0.5f});
    ShapeId boxShape = AddBox(world, box, {1.0f, 1.0f});
    world.SetSleepingAllowed(box, false);
    world.Step(kStep);
    ASSERT_EQ(Where(world, ground, boxShape), Seen::Begin);

    world.SetEnabled(boxShape, false);
    world.Step(kStep);
    EXPECT_EQ(Where(world, ground, boxShape), Seen::End);
    // With its shape disabled, nothing held the box up during the last step. It is put back at 0.5
    // so that it touches the ground as soon as the shape is enabled.
    world.SetTransform(box, {0.0f, 0.5f}, 0.0f);
    world.SetEnabled(boxShape, true);
    world.Step(kStep);
    EXPECT_EQ(Where(world, ground, boxShape), Seen::Begin);
}

TEST(ContactEventsTest, EventListsAreInSlotOrder) {
    PhysicsWorld world;
    AddGround(world);
    for (int i = 0; i < 6; ++i) {
        // The boxes are made from right to left, at x = 3.5, 2, 0.5, -1, -2.5 and -4, so a list
        // sorted by position would fail the check below. The gaps of 0.5 m keep them from touching
        // each other, which leaves exactly six contacts, all with the ground.
        BodyId b =
            AddBody(world, BodyType::Dynamic, {static_cast<float>(5 - i) * 1.5f - 4.0f, 0.5f});
        AddBox(world, b, {1.0f, 1.0f});
    }
    world.Step(kStep);
    const auto& begins = world.Contacts().begins;
    ASSERT_EQ(begins.size(), 6u);
    for (size_t i = 1; i < begins.size(); ++i) EXPECT_LT(begins[i - 1].b.shape, begins[i].b.shape);
}

// Points are asked for after a step, when game code may already have moved,
// destroyed or disabled things: they read as the step left them all the same.
TEST(ContactEventsTest, PointsAskedAfterAChangeReadAsTheStepLeftThem) {
    // Each change is a lambda without captures, which is what lets it convert to a plain function
    // pointer. Bodies and shapes are numbered from the bottom of the stack, so b[0] is the lowest
    // box and b[2] the top one.
    struct Case {
        const char* name;
        void (*change)(PhysicsWorld&, const std::vector<BodyId>&, const std::vector<ShapeId>&);
    };
    const Case cases[] = {
        {"nothing", [](PhysicsWorld&, const std::vector<BodyId>&, const std::vector<ShapeId>&) {}},
        {"a box moved",
         [](PhysicsWorld& w, const std::vector<BodyId>& b, const std::vector<ShapeId>&) {
             w.SetTransform(b[0], {0.3f, 0.9f}, 0.4f);
         }},
        {"a box destroyed", [](PhysicsWorld& w, const std::vector<BodyId>& b,
                               const std::vector<ShapeId>&) { w.Destroy(b[1]); }},
        {"a box disabled", [](PhysicsWorld& w, const std::vector<BodyId>& b,
                              const std::vector<ShapeId>&) { w.SetEnabled(b[2], false); }},
        {"a shape disabled", [](PhysicsWorld& w, const std::vector<BodyId>&,
                                const std::vector<ShapeId>& s) { w.SetEnabled(s[0], false); }},
        {"a box made static",
         [](PhysicsWorld& w, const std::vector<BodyId>& b, const std::vector<ShapeId>&) {
             w.SetType(b[1], BodyType::Static);
         }},
    };
    // A stack of three tilted boxes on the ground, some steps into its fall.
    auto build = [](PhysicsWorld& world, std::vector<BodyId>& bodies,
                    std::vector<ShapeId>& shapes) {
        AddGround(world);
        for (int i = 0; i < 3; ++i) {
            bodies.push_back(
                AddBody(world, BodyType::Dynamic,
                        {0.2f * static_cast<float>(i), 0.6f + 1.05f * static_cast<float>(i)},
                        0.1f * static_cast<float>(i)));
            shapes.push_back(AddBox(world, bodies.back(), {1.0f, 1.0f}));
        }
        test::StepFor(world, 0.5f);
    };
    auto allPoints = [](const PhysicsWorld& world) {
        std::vector<ContactPoint> out;
        const ContactReport& r = world.Contacts();
        // Points are gathered in report order, begins before stays, so the same index names the
        // same point in two worlds that were built alike. Ends are left out.
        for (const auto* list : {&r.begins, &r.stays})
            for (const ContactEvent& e : *list)
                for (const ContactPoint& p : r.PointsOf(e)) out.push_back(p);
        return out;
    };
    // The expected points come from a second world, so that the world under test is first asked
    // for its points after the change. This relies on equal builds simulating exactly alike, which
    // the case "nothing" confirms.
    PhysicsWorld reference;
    std::vector<BodyId> refBodies;
    std::vector<ShapeId> refShapes;
    build(reference, refBodies, refShapes);
    const std::vector<ContactPoint> expected = allPoints(reference);
    ASSERT_GE(expected.size(), 6u);  // ground and box, box and box, box and box

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        std::vector<BodyId> bodies;
        std::vector<ShapeId> shapes;
        build(world, bodies, shapes);
        c.change(world, bodies, shapes);
        const std::vector<ContactPoint> seen = allPoints(world);
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            // The comparison is exact, without a tolerance: points worked out again from a box
            // that has since moved to another place and angle would differ and be caught.
            EXPECT_EQ(seen[i].point, expected[i].point) << "point " << i;
            EXPECT_EQ(seen[i].normal, expected[i].normal) << "point " << i;
            EXPECT_EQ(seen[i].separation, expected[i].separation) << "point " << i;
            EXPECT_EQ(seen[i].normalImpulse, expected[i].normalImpulse) << "point " << i;
        }
    }
}

}  // namespace
}  // namespace pomki
