/*
 * Places colliders at known spots and checks overlap, ray and distance queries against them. No
 * test here steps the simulation: a query has to see colliders that were just made, moved or
 * disabled. Fixed() makes colliders without a body, with the layer and trigger flag that the
 * filters work on. Colliders keep their default size unless set, a 1 m box or a circle of radius
 * 0.5, and the expected numbers rest on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_test_world.h"
#include "platform/physics2d/physics2d.h"

namespace pomki::test {
namespace {

class PhysicsQueryTest : public PhysicsWorldTest {
  protected:
    // Makes a collider of type C on an object without a Rigidbody2D. The pointer keeps its own
    // type, so callers can go on to set a radius.
    template <class C>
    C* Fixed(const std::string& name, Vector2 at, int layer = 0, bool trigger = false) {
        GameObject* o = Make(name, at);
        o->SetLayer(layer);
        C* c = o->AddComponent<C>();
        c->SetIsTrigger(trigger);
        return c;
    }
};

// An angle in degrees, positive anticlockwise, and whether the box turned by it reaches the
// pebble.
struct BoxCase {
    const char* name;
    float angle;
    bool finds;
};

class PhysicsQueryBoxTest : public PhysicsQueryTest, public testing::WithParamInterface<BoxCase> {};

// A thin 4 m box about the origin, long along its own y: only turned 45
// degrees clockwise does it reach the pebble at (1, 1).
TEST_P(PhysicsQueryBoxTest, TurnedBoxFindsWhatLiesAlongIt) {
    // The pebble is about 1.41 m from the origin on the diagonal, within the box's half length of
    // 2. Upright, the box reaches just 0.1 m sideways, while the pebble's near edge is at x = 0.9.
    Fixed<CircleCollider2D>("Pebble", {1, 1})->SetRadius(0.1f);
    std::vector<Collider2D*> found = Physics2D::OverlapBoxAll({0, 0}, {0.2f, 4}, GetParam().angle);
    EXPECT_EQ(found.size(), GetParam().finds ? 1u : 0u);
}

// 315 degrees is the same turn as -45, so it must find the pebble too.
INSTANTIATE_TEST_SUITE_P(Angles, PhysicsQueryBoxTest,
                         testing::Values(BoxCase{"upright", 0, false},
                                         BoxCase{"clockwise45", -45, true},
                                         BoxCase{"anticlockwise45", 45, false},
                                         BoxCase{"round", 315, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsQueryTest, OverlapBoxTakesLayersByMaskAndTriggersBySetting) {
    Fixed<BoxCollider2D>("Wall", {0, 0});
    Fixed<BoxCollider2D>("Water", {0.5f, 0}, 9);
    Fixed<BoxCollider2D>("Zone", {-0.5f, 0}, 0, true);
    Fixed<BoxCollider2D>("Hidden", {0, 0.5f}, 2);
    Fixed<BoxCollider2D>("Far", {5, 5});
    // Without a mask, layer 2 is left out, so Hidden is missing although it overlaps. Naming its
    // bit in the mask below brings it in.
    EXPECT_THAT(ColliderNames(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0)),
                testing::UnorderedElementsAre("Wall", "Water", "Zone"));
    EXPECT_THAT(ColliderNames(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, (1 << 9) | (1 << 2))),
                testing::UnorderedElementsAre("Water", "Hidden"));
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_THAT(ColliderNames(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0)),
                testing::UnorderedElementsAre("Wall", "Water"));
}

TEST_F(PhysicsQueryTest, OverlapColliderFiltersByMaskAndLeavesTriggersOut) {
    auto* self = Fixed<BoxCollider2D>("Self", {0, 0});
    // The four neighbours stand 0.8 m away, so each overlaps the 1 m box by 0.2. Far, at 3 m, does
    // not touch it.
    Fixed<BoxCollider2D>("Wall", {0.8f, 0});
    Fixed<BoxCollider2D>("Line", {-0.8f, 0}, 10);
    Fixed<BoxCollider2D>("Zone", {0, 0.8f}, 0, true);
    Fixed<BoxCollider2D>("Water", {0, -0.8f}, 9);
    Fixed<BoxCollider2D>("Far", {3, 0});
    Ref<Collider2D> results[5];
    ContactFilter2D filter;
    filter.SetLayerMask((1 << 0) | (1 << 10));
    int n = self->OverlapCollider(filter, results);
    // Stops the test on a wrong count, since the two results are dereferenced next.
    ASSERT_EQ(n, 2);
    std::vector<std::string> names{results[0]->gameObject()->name(),
                                   results[1]->gameObject()->name()};
    EXPECT_THAT(names, testing::UnorderedElementsAre("Wall", "Line"));
    EXPECT_FALSE(results[2]);

    // Zone is on layer 0, which the mask allows, so letting triggers in raises the count from 2 to
    // 3. Water stays out by its layer.
    filter.useTriggers = true;
    EXPECT_EQ(Physics2D::OverlapCollider(*self, filter, results), 3);
    ContactFilter2D everything;
    everything.useTriggers = true;
    // Without a layer mask Water joins in and makes 4. The collider itself is not among its own
    // results, or there would be 5.
    EXPECT_EQ(Physics2D::OverlapCollider(*self, everything, results), 4);
    // No further than the buffer goes.
    EXPECT_EQ(Physics2D::OverlapCollider(*self, everything, std::span(results, 2)), 2);
}

// One ray length and layer mask with the collider that should be hit. The value in at serves as
// both x and distance, because the ray starts at the origin and runs along x.
struct RayCase {
    const char* name;
    float distance;
    int mask;
    const char* hits;  // nullptr: nothing
    float at;          // x of the hit
};

class PhysicsRayTest : public PhysicsQueryTest, public testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRayTest, RayFindsTheNearestColliderWithinItsDistanceAndMask) {
    const RayCase& c = GetParam();
    Fixed<BoxCollider2D>("Hidden", {1, 0}, 2);  // "Ignore Raycast"
    Fixed<BoxCollider2D>("Water", {3, 0}, 9);
    Fixed<BoxCollider2D>("Wall", {6, 0});
    // The direction has length 2 on purpose for the check: distances must come out in metres, not
    // in multiples of that vector.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, c.distance, c.mask);
    if (!c.hits) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.hits);
    EXPECT_NEAR(hit.point.x, c.at, 1e-4);
    EXPECT_NEAR(hit.distance, c.at, 1e-4);
    // The normal points back at the ray's start, out of the box's left face.
    EXPECT_NEAR(hit.normal.x, -1, 1e-5);
    // Colliders from Fixed() have no body, so the hit must name none.
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
}

constexpr float kFar = std::numeric_limits<float>::infinity();

// The boxes' near faces are half a metre before their centres, at 0.5, 2.5 and 5.5. The default
// mask passes over Hidden on layer 2 and reaches Water; a ray of 2.4 m ends 0.1 m short of it and
// one of 2.6 m gets there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRayTest,
    testing::Values(RayCase{"default", kFar, Physics2D::kDefaultRaycastLayers, "Water", 2.5f},
                    RayCase{"everything", kFar, Physics2D::kAllLayers, "Hidden", 0.5f},
                    RayCase{"wallsOnly", kFar, 1 << 0, "Wall", 5.5f},
                    RayCase{"shortOfTheWater", 2.4f, Physics2D::kDefaultRaycastLayers, nullptr, 0},
                    RayCase{"justReaching", 2.6f, Physics2D::kDefaultRaycastLayers, "Water", 2.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsQueryTest, RayNamesTheBodyItHit) {
    Rigidbody2D* rb = Ball("Ball", {0, 5});
    rb->SetGravityScale(0);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    // The ball's centre is at y = 5 and its radius 0.5, so the ray meets it at 4.5.
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4);
    EXPECT_NEAR(hit.normal.y, -1, 1e-5);
}

TEST_F(PhysicsQueryTest, DistanceBetweenApartCollidersClosesTheGap) {
    auto* a = Fixed<CircleCollider2D>("A", {0, 0});
    auto* b = Fixed<BoxCollider2D>("B", {3, 0});
    ColliderDistance2D d = Physics2D::Distance(*a, *b);
    ASSERT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    // A's edge is at x = 0.5 and B's left face at 2.5, which leaves a gap of 2. The normal points
    // from A to B.
    EXPECT_NEAR(d.distance, 2, 1e-4);
    EXPECT_NEAR(d.normal.x, 1, 1e-5);
    EXPECT_NEAR(d.pointA.x, 0.5f, 1e-4);
    EXPECT_NEAR(d.pointB.x, 2.5f, 1e-4);
    // Moving A by normal × distance makes them touch.
    a->transform().Translate(Vector3(d.normal * d.distance));
    EXPECT_NEAR(Physics2D::Distance(*a, *b).distance, 0, 1e-4);
}

TEST_F(PhysicsQueryTest, DistanceBetweenOverlappingCollidersPushesAOut) {
    auto* a = Fixed<BoxCollider2D>("A", {0, 0});
    auto* b = Fixed<BoxCollider2D>("B", {0.7f, 0.1f});
    ColliderDistance2D d = a->Distance(*b);
    ASSERT_TRUE(d.isValid);
    EXPECT_TRUE(d.isOverlapped);
    // The boxes overlap by 0.3 in x and 0.9 in y, so the shorter way out, along x, is chosen. The
    // distance is negative while the normal still points to B, so normal × distance moves A left,
    // to x = -0.3.
    EXPECT_NEAR(d.distance, -0.3f, 1e-4);
    EXPECT_NEAR(d.normal.x, 1, 1e-4);
    a->transform().Translate(Vector3(d.normal * d.distance));
    ColliderDistance2D after = a->Distance(*b);
    EXPECT_NEAR(after.distance, 0, 1e-4);
    EXPECT_NEAR(a->transform().position().x, -0.3f, 1e-4);
}

TEST_F(PhysicsQueryTest, DistanceIsInvalidForADisabledCollider) {
    auto* a = Fixed<CircleCollider2D>("A", {0, 0});
    auto* b = Fixed<CircleCollider2D>("B", {3, 0});
    b->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Distance(*a, *b).isValid);
    // A collider measured against itself has no valid distance either, even when it is enabled.
    EXPECT_FALSE(Physics2D::Distance(*a, *a).isValid);
}

}  // namespace
}  // namespace pomki::test
