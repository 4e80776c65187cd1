/*
 * Plays one scripted physics scene twice in the same process and requires the two runs to leave
 * identical bytes. RunStage builds the world, steps it, and after a step appends the contact lists
 * and then the poses of live bodies to one string through PutEvents and Put. The order of the
 * appends is part of what is compared, so a change in event order fails the test even if the
 * bodies end up in the same places.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "physics/outline_samples.h"
#include "physics/world_helpers.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddCircle;
using test::kStep;

// Copies the object's raw bytes, so T must hold its whole value in itself; a pointer would log an
// address instead of the data behind it.
template <class T>
void Put(std::string& log, const T& value) {
    log.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void PutEvents(std::string& log, const ContactReport& r, const std::vector<ContactEvent>& list) {
    // The count goes first so that neighbouring lists cannot blur together: an event that moves
    // from begins to stays changes the bytes.
    Put(log, list.size());
    for (const ContactEvent& e : list) {
        Put(log, e.a.shape);
        Put(log, e.b.shape);
        for (const ContactPoint& p : r.PointsOf(e)) Put(log, p);
    }
}

// A busy little stage: a drawn line, a pile of mixed bodies, a trigger, a
// hinge and a motor; bodies entering the trigger are destroyed and replaced,
// as game code does. Everything the world reports goes into the log.
std::string RunStage() {
    PhysicsWorld world;
    std::string log;
    test::AddGround(world);
    BodyId line = AddBody(world, BodyType::Dynamic, {0.0f, 3.0f});
    world.CreateShape(
        line,
        PolygonGeometry{FromB2(test::StrokeOutline(
            {{-3, 0}, {-1.5f, -0.6f}, {-1.5f, -0.6f}, {0, 0}, {1.5f, -0.5f}, {3, 0.2f}}, 0.25f))});
    ShapeDef sensor;
    sensor.sensor = true;
    AddBox(world, AddBody(world, BodyType::Static, {6.0f, 0.5f}), {2.0f, 1.0f}, sensor);
    BodyId wheel = AddBody(world, BodyType::Dynamic, {-6.0f, 0.5f});
    AddCircle(world, wheel, 0.5f);
    RevoluteJointDef motor;
    motor.bodyB = wheel;
    motor.localAnchorA = {-6.0f, 0.5f};
    motor.enableMotor = true;
    motor.motorSpeedDeg = -200.0f;
    motor.maxMotorTorque = 50.0f;
    world.CreateJoint(motor);
    // Eight columns by five rows, varied by index. For i = 13: column 5, row 1, so the body starts
    // at (1.5, 6.2) turned by 1.3 radians, carries a box 0.55 wide and moves at 0.5 to the right.
    for (int i = 0; i < 40; ++i) {
        BodyId b = AddBody(world, BodyType::Dynamic,
                           {-4.0f + (i % 8) * 1.1f, 5.0f + (i / 8) * 1.2f}, 0.1f * i);
        if (i % 3 == 0) {
            AddCircle(world, b, 0.3f);
        } else {
            AddBox(world, b, {0.5f + 0.05f * (i % 4), 0.4f});
        }
        world.SetLinearVelocity(b, {0.5f * ((i % 5) - 2), 0.0f});
    }
    for (int step = 0; step < 400; ++step) {
        world.Step(kStep);
        const ContactReport& r = world.Contacts();
        PutEvents(log, r, r.begins);
        PutEvents(log, r, r.stays);
        PutEvents(log, r, r.ends);
        PutEvents(log, r, r.triggerEnters);
        PutEvents(log, r, r.triggerExits);
        // Runs after the lists are logged, because it changes the world. Side b of the event is
        // taken as the visitor, side a as the trigger.
        for (const ContactEvent& e : r.triggerEnters) {
            world.Destroy(e.b.body);
            AddCircle(world, AddBody(world, BodyType::Dynamic, {-2.0f, 6.0f}), 0.2f);
        }
        // Bodies come and go during the run, so ids are probed instead of kept: slots 0 to 63 with
        // generations 1 to 3, skipping those not alive.
        for (std::uint32_t i = 0; i < 64; ++i) {
            BodyId id{i, 0};
            for (std::uint32_t g = 1; g < 4; ++g) {
                id.generation = g;
                if (!world.IsValid(id)) continue;
                Put(log, world.Position(id));
                Put(log, world.Angle(id));
            }
        }
    }
    return log;
}

TEST(DeterminismTest, SameCallsGiveTheSameResultsBitForBit) {
    std::string first = RunStage();
    std::string second = RunStage();
    // Two empty logs would also be equal, so the stage must have written a fair amount first.
    ASSERT_GT(first.size(), 10000u);
    EXPECT_TRUE(first == second)
        << "runs diverge at byte "
        << std::mismatch(first.begin(), first.end(), second.begin()).first - first.begin();
}

}  // namespace
}  // namespace pomki
