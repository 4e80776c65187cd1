/*
 * Tests collision layers from the bottom up: first the matrix and the mask helper alone, then
 * their effect inside a running world. The world tests change a rule or a shape's layer between
 * steps and read the effect from the contact report and from where the boxes come to rest.
 */
#include <gtest/gtest.h>

#include "physics/world_helpers.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddGround;
using test::StepFor;

TEST(LayerTest, MatrixStartsAllCollidingAndStaysSymmetric) {
    LayerMatrix matrix;
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = 0; b < kLayerCount; ++b) EXPECT_TRUE(matrix.Collide(a, b));
    // Set returns whether anything changed and writes both directions, so clearing (3, 9) also
    // clears bit 3 in row 9.
    EXPECT_TRUE(matrix.Set(3, 9, false));
    EXPECT_FALSE(matrix.Collide(3, 9));
    EXPECT_FALSE(matrix.Collide(9, 3));
    EXPECT_TRUE(matrix.Collide(3, 3));
    EXPECT_EQ(matrix.Row(9), ~(1u << 3));
    EXPECT_FALSE(matrix.Set(9, 3, false));  // nothing changed
    EXPECT_FALSE(matrix.Set(-1, 3, false));
    EXPECT_FALSE(matrix.Collide(32, 3));
}

TEST(LayerTest, MaskTestsTheLayersBit) {
    EXPECT_TRUE(LayerInMask(0, 1u));
    EXPECT_FALSE(LayerInMask(1, 1u));
    EXPECT_TRUE(LayerInMask(31, 0x80000000u));
    EXPECT_TRUE(LayerInMask(10, 3148801u));  // 0x300C01: layers 0, 10, 11, 20, 21
    EXPECT_TRUE(LayerInMask(21, 3148801u));
    EXPECT_FALSE(LayerInMask(12, 3148801u));
    // A layer beyond 31 must be turned away before the shift, since shifting a 32-bit value by 40
    // is undefined.
    EXPECT_FALSE(LayerInMask(40, kAllLayers));
}

TEST(LayerTest, BlockedPairPassesThroughAndCollidesOnceAllowedAgain) {
    PhysicsWorld world;
    ShapeDef groundDef;
    groundDef.layer = 5;
    AddGround(world, groundDef);
    ShapeDef boxDef;
    boxDef.layer = 3;
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 2.0f});
    AddBox(world, box, {1.0f, 1.0f}, boxDef);
    BodyId other = AddBody(world, BodyType::Dynamic, {3.0f, 2.0f});
    AddBox(world, other, {1.0f, 1.0f});  // layer 0 still lands

    world.SetLayersCollide(5, 3, false);
    EXPECT_FALSE(world.LayersCollide(3, 5));
    int otherLanded = 0;
    for (int step = 0; step < 60; ++step) {
        world.Step(test::kStep);
        for (const auto& begin : world.Contacts().begins) {
            EXPECT_NE(begin.a.body, box) << "step " << step;
            EXPECT_NE(begin.b.body, box) << "step " << step;
            // Adds 1 when the box is on either side of the event. The total must be exactly 1, so
            // a contact that flickered off and on would fail.
            otherLanded += begin.a.body == other || begin.b.body == other;
        }
    }
    EXPECT_EQ(otherLanded, 1) << "the box on layer 0 met the ground once";
    // Half the box's height is 0.5, so a centre below -0.5 means the whole box is under the
    // ground's surface at y = 0.
    EXPECT_LT(world.Position(box).y, -0.5f);
    EXPECT_NEAR(world.Position(other).y, 0.5f, 0.02f);

    // Allowed again while the box is sunk in the ground: the pair is looked at
    // again at once, not only when their bounds next meet.
    world.SetTransform(box, {0.0f, 0.3f}, 0.0f);
    // Clears the speed gathered in the fall, which would otherwise carry the box further down. It
    // starts sunk by 0.2 and must be pushed up to rest at 0.5.
    world.SetLinearVelocity(box, {0.0f, 0.0f});
    world.SetLayersCollide(3, 5, true);
    StepFor(world, 1.0f);
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
}

TEST(LayerTest, MovingAShapeToABlockedLayerEndsItsContact) {
    PhysicsWorld world;
    ShapeId ground = AddGround(world);
    BodyId box = AddBody(world, BodyType::Dynamic, {0.0f, 0.5f});
    ShapeId boxShape = AddBox(world, box, {1.0f, 1.0f});
    world.SetLayersCollide(0, 7, false);
    world.Step(test::kStep);
    ASSERT_EQ(world.Contacts().begins.size(), 1u);
    // The blocked pair (0, 7) did not matter while both shapes were on layer 0; the move makes it
    // apply to a contact that already exists, and the next step reports the end.
    world.SetLayer(boxShape, 7);
    EXPECT_EQ(world.Layer(boxShape), 7);
    world.Step(test::kStep);
    ASSERT_EQ(world.Contacts().ends.size(), 1u);
    EXPECT_EQ(world.Contacts().ends[0].a.shape, ground);
}

}  // namespace
}  // namespace pomki
