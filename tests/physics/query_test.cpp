/*
 * Checks the world's questions about shapes: box and shape overlap, ray casts and the distance
 * between two shapes. The scenes are mostly static and are queried without a single step, so
 * shapes must be found as soon as they are created, and changes such as a new transform or a
 * disabled shape must show in the next query. Expected values follow from the sizes and positions
 * in the scene, and the vector and fixed-array forms of a query are tested side by side.
 */
#include <gtest/gtest.h>

#include <numbers>

#include <vector>

#include "physics/world_helpers.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;
using test::AddBox;
using test::AddCircle;

// Cases are written in degrees, while OverlapBox takes radians.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// One probe: the bar's turn, the circle's centre and whether the bar should find it. The name
// becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct BoxOverlapCase {
    const char* name;
    float angleDeg;
    Vector2 circle;
    bool found;
};

// A thin bar 2 long and 0.2 thick at the origin, probed with a small circle.
// At 45 degrees the bar's bounds take in the corners, the bar does not.
class BoxOverlapTest : public testing::TestWithParam<BoxOverlapCase> {};

TEST_P(BoxOverlapTest, FindsShapesTheTurnedBoxReallyOverlaps) {
    const BoxOverlapCase& c = GetParam();
    PhysicsWorld world;
    ShapeId circle = AddCircle(world, AddBody(world, BodyType::Static, c.circle), 0.1f);
    std::vector<ShapeId> found = world.OverlapBox({0.0f, 0.0f}, {2.0f, 0.2f}, c.angleDeg * kDeg);
    // Compares the whole list, so a shape reported twice fails as well as a missing one.
    EXPECT_EQ(found, c.found ? std::vector<ShapeId>{circle} : std::vector<ShapeId>{});
}

// The circle is found when its centre is within 0.1 + 0.1 = 0.2 of the bar's middle line. At 45
// degrees (0.1, -0.1) is 0.14 away and found, (0.35, -0.35) is 0.49 away and not. The turned bar's
// bounds reach about 0.78 along both axes, so (0.6, -0.6) lies inside them and would be reported
// by a test of bounds alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlapTest,
    testing::Values(BoxOverlapCase{"diagonal_on_the_bar", 45, {0.5f, 0.5f}, true},
                    BoxOverlapCase{"diagonal_bounds_corner_only", 45, {0.6f, -0.6f}, false},
                    BoxOverlapCase{"diagonal_just_clear", 45, {0.35f, -0.35f}, false},
                    BoxOverlapCase{"diagonal_just_touching", 45, {0.1f, -0.1f}, true},
                    BoxOverlapCase{"flat_misses_above", 0, {0.0f, 0.6f}, false},
                    BoxOverlapCase{"upright_reaches_above", 90, {0.0f, 0.6f}, true},
                    BoxOverlapCase{"flat_reaches_the_end", 0, {1.05f, 0.0f}, true}),
    [](const testing::TestParamInfo<BoxOverlapCase>& info) { return info.param.name; });

TEST(QueryTest, PolygonSkinDoesNotCountAsOverlap) {
    PhysicsWorld world;
    AddBox(world, AddBody(world, BodyType::Static, {0.0f, 0.0f}), {1.0f, 1.0f});
    // 5 mm clear of the box: inside Box2D's 1 cm skin, outside the box.
    EXPECT_TRUE(world.OverlapBox({1.005f, 0.0f}, {1.0f, 1.0f}, 0.0f).empty());
    // The half widths add up to 1, so centres 0.995 apart overlap by 5 mm, as much as the check
    // before it was clear.
    EXPECT_EQ(world.OverlapBox({0.995f, 0.0f}, {1.0f, 1.0f}, 0.0f).size(), 1u);
}

TEST(QueryTest, RayFindsTheNearestShapeInItsMask) {
    PhysicsWorld world;
    std::vector<ShapeId> boxes;
    // Boxes centred at x = 2, 4 and 6 on layers 0, 1 and 2, with their near faces at 1.5, 3.5 and
    // 5.5.
    for (int i = 0; i < 3; ++i) {
        ShapeDef def;
        def.layer = i;
        boxes.push_back(AddBox(world, AddBody(world, BodyType::Static, {2.0f + 2.0f * i, 0.0f}),
                               {1.0f, 1.0f}, def));
    }
    // The direction is deliberately not of unit length: the distance must still come out as 1.5,
    // not a third of it.
    std::optional<RayHit> hit = world.RayCast({0.0f, 0.0f}, {3.0f, 0.0f}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, boxes[0]);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-5f);
    // The fraction is measured against the longest distance asked for, here 100.
    EXPECT_NEAR(hit->fraction, 1.5f / 100.0f, 1e-6f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);

    QueryFilter skipFirst;
    // Leaves out layer 0, so the ray has to pass through the first box and report the second one's
    // face at 3.5.
    skipFirst.layerMask = (1u << 1) | (1u << 2);
    hit = world.RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, skipFirst);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, boxes[1]);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-5f);

    // The ray ends 0.1 short of the first face.
    EXPECT_FALSE(world.RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.4f).has_value());
    // A zero direction has no way to go, and the answer is no hit.
    EXPECT_FALSE(world.RayCast({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f).has_value());
    // A ray that starts inside a shape does not hit that shape.
    hit = world.RayCast({2.0f, 0.0f}, {1.0f, 0.0f}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, boxes[1]);
}

TEST(QueryTest, RayCastAllListsEachShapeOnceNearestFirst) {
    PhysicsWorld world;
    // The shapes are created farthest first, so a list in creation order would fail; the result
    // has to be sorted by distance.
    BodyId far = AddBody(world, BodyType::Static, {6.0f, 0.0f});
    ShapeId farBox = AddBox(world, far, {1.0f, 1.0f});
    ShapeDef sensor;
    sensor.sensor = true;
    ShapeId zone =
        AddBox(world, AddBody(world, BodyType::Static, {4.0f, 0.0f}), {1.0f, 1.0f}, sensor);
    // A concave shape whose pieces the ray crosses one after another.
    ShapeId ell =
        world.CreateShape(AddBody(world, BodyType::Static, {1.0f, -0.5f}),
                          PolygonGeometry{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}});

    // At y = 0.2 the ray crosses the concave shape at local height 0.7, below its notch, from x =
    // 1 to x = 3. It then enters the sensor at 3.5 and the far box at 5.5.
    std::vector<RayHit> hits = world.RayCastAll({0.0f, 0.2f}, {1.0f, 0.0f}, 50.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].shape, ell);
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-5f);
    EXPECT_EQ(hits[1].shape, zone);
    EXPECT_EQ(hits[2].shape, farBox);

    QueryFilter solidOnly;
    // Sensors are included by default, as the first cast shows; without them the zone between the
    // two solid shapes drops out.
    solidOnly.includeSensors = false;
    RayHit two[2];
    // This form writes into the caller's array and returns how many entries it filled.
    ASSERT_EQ(world.RayCastAll({0.0f, 0.2f}, {1.0f, 0.0f}, 50.0f, solidOnly, two), 2);
    EXPECT_EQ(two[0].shape, ell);
    EXPECT_EQ(two[1].shape, farBox);
}

TEST(QueryTest, OverlapShapeFiltersByMaskAndSensorsIntoAFixedBuffer) {
    PhysicsWorld world;
    BodyId centre = AddBody(world, BodyType::Dynamic, {0.0f, 0.0f});
    ShapeId probe = AddBox(world, centre, {2.0f, 2.0f});
    // Puts a unit box on a static body of its own. The probe reaches 1 from the origin, so a box
    // centred 1.2 away along an axis starts at 0.7 and overlaps by 0.3, while the one at 5 starts
    // at 4.5 and stays clear.
    auto near = [&](Vector2 at, ShapeDef def) {
        return AddBox(world, AddBody(world, BodyType::Static, at), {1.0f, 1.0f}, def);
    };
    ShapeDef plain;
    ShapeDef sensor;
    sensor.sensor = true;
    ShapeDef masked;
    masked.layer = 4;
    ShapeId right = near({1.2f, 0.0f}, plain);
    near({-1.2f, 0.0f}, sensor);
    near({0.0f, 1.2f}, masked);
    ShapeId below = near({0.0f, -1.2f}, plain);
    near({5.0f, 0.0f}, plain);  // far away

    QueryFilter filter;
    // Clearing bit 4 drops the upper box and the next line drops the sensor on the left, which
    // leaves the right and the lower box.
    filter.layerMask = kAllLayers & ~(1u << 4);
    filter.includeSensors = false;
    ShapeId buffer[5];
    ASSERT_EQ(world.OverlapShape(probe, filter, buffer), 2);
    EXPECT_EQ(buffer[0], right);
    EXPECT_EQ(buffer[1], below);
    ShapeId one[1];
    // With room for one the result is 1, the number written and not the number that match.
    EXPECT_EQ(world.OverlapShape(probe, filter, one), 1);
    EXPECT_EQ(one[0], right);
    EXPECT_EQ(world.OverlapShape(probe).size(), 4u);  // everything near, not itself
}

// Shape a sits on a body at the given place and angle, shape b on one at the origin. The distance
// is negative when they overlap, and then the normal points the way that would push a deeper, so
// that normal * distance leads out.
struct DistanceCase {
    const char* name;
    ShapeGeometry a;
    Vector2 at;
    float angle;
    ShapeGeometry b;
    float distance;
    Vector2 normal;
};

class DistanceTest : public testing::TestWithParam<DistanceCase> {};

// Moving A by normal * distance makes the shapes just touch, whether that
// closes a gap or pushes A out of B.
TEST_P(DistanceTest, ReportsTheGapOrDepthAndWhichWayClosesIt) {
    const DistanceCase& c = GetParam();
    PhysicsWorld world;
    BodyId bodyA = AddBody(world, BodyType::Dynamic, c.at, c.angle);
    ShapeId a = world.CreateShape(bodyA, c.a);
    ShapeId b = world.CreateShape(AddBody(world, BodyType::Static, {0.0f, 0.0f}), c.b);
    ShapeDistance d = world.Distance(a, b);
    ASSERT_TRUE(d.valid);
    EXPECT_NEAR(d.distance, c.distance, 1e-4f);
    // Just touching counts as overlapping.
    EXPECT_EQ(d.overlapping, c.distance <= 0.0f);
    EXPECT_NEAR(d.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(d.normal.y, c.normal.y, 1e-4f);
    // The two reported points lie as far apart as the gap or the depth, so the sign is dropped.
    EXPECT_NEAR(Vector2::Distance(d.pointA, d.pointB), std::abs(c.distance), 1e-4f);

    // Uses the answer as a caller would. For the circle sunk into the box, -0.2 * (-1, 0) moves it
    // from x = 0.8 to 1.0, where its left edge meets the box's face at 0.5.
    world.SetTransform(bodyA, c.at + d.distance * d.normal, c.angle);
    EXPECT_NEAR(world.Distance(a, b).distance, 0.0f, 1e-3f);
}

// Expected distances come from facing edges. The upper box's underside is at 1.5 - 0.5 = 1 and the
// lower one's top at 0.5, a gap of 0.5. The concave shape's lower arm ends at -3 + 2 = -1 and the
// box begins at -0.5, again 0.5; its upper arm is farther off and must not decide the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceTest,
    testing::Values(DistanceCase{"circles_apart",
                                 CircleGeometry{{0, 0}, 0.5f},
                                 {-3.0f, 0.0f},
                                 0.0f,
                                 CircleGeometry{{0, 0}, 0.5f},
                                 2.0f,
                                 {1.0f, 0.0f}},
                    DistanceCase{"box_above_box",
                                 BoxGeometry{{0, 0}, {1, 1}, 0},
                                 {0.2f, 1.5f},
                                 0.0f,
                                 BoxGeometry{{0, 0}, {2, 1}, 0},
                                 0.5f,
                                 {0.0f, -1.0f}},
                    DistanceCase{"circle_sunk_into_box",
                                 CircleGeometry{{0, 0}, 0.5f},
                                 {0.8f, 0.0f},
                                 0.0f,
                                 BoxGeometry{{0, 0}, {1, 1}, 0},
                                 -0.2f,
                                 {-1.0f, 0.0f}},
                    DistanceCase{"boxes_overlapping",
                                 BoxGeometry{{0, 0}, {1, 1}, 0},
                                 {0.0f, 0.7f},
                                 0.0f,
                                 BoxGeometry{{0, 0}, {4, 1}, 0},
                                 -0.3f,
                                 {0.0f, -1.0f}},
                    DistanceCase{"circles_overlapping",
                                 CircleGeometry{{0, 0}, 0.5f},
                                 {0.0f, -0.6f},
                                 0.0f,
                                 CircleGeometry{{0, 0}, 0.5f},
                                 -0.4f,
                                 {0.0f, 1.0f}},
                    DistanceCase{"concave_apart",
                                 PolygonGeometry{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
                                 {-3.0f, -1.0f},
                                 0.0f,
                                 BoxGeometry{{0, 0}, {1, 1}, 0},
                                 0.5f,
                                 {1.0f, 0.0f}}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

TEST(QueryTest, DistanceNeedsTwoLiveEnabledShapes) {
    PhysicsWorld world;
    ShapeId a = AddCircle(world, AddBody(world, BodyType::Static, {0.0f, 0.0f}), 0.5f);
    ShapeId b = AddCircle(world, AddBody(world, BodyType::Static, {3.0f, 0.0f}), 0.5f);
    // Shows that the pair gives a result at first, so the failures below come from the change made
    // before them.
    EXPECT_TRUE(world.Distance(a, b).valid);
    EXPECT_FALSE(world.Distance(a, a).valid);
    world.SetEnabled(b, false);
    EXPECT_FALSE(world.Distance(a, b).valid);
    // The id is stale from here on, and asking with it must still give an answer marked as not
    // valid.
    world.Destroy(b);
    EXPECT_FALSE(world.Distance(a, b).valid);
}

}  // namespace
}  // namespace pomki
