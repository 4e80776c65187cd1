/*
 * Builds small scenes of game objects with colliders and checks the shapes the 2D world ends up
 * with, through overlap queries, rays, body positions and masses. A test makes its objects in the
 * fixture's world, changes a component or transform, then asks Physics2D or lets frames run.
 * Several tests query straight after a change with no frame between, so they also pin down that
 * queries see pending changes. Where a query cannot tell, the server's own record is read through
 * the collider's shape ids.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_test_world.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics2d.h"

namespace pomki::test {
namespace {

class Collider2DTest : public PhysicsWorldTest {
  protected:
    // Whether a tiny box at `p` finds `collider`.
    static bool Covers(const Collider2D& collider, Vector2 p) {
        // Looks through all hits, since another collider may lie at the same spot. The probe
        // reaches 0.005 to each side, so a point closer than that to an edge counts as covered
        // from outside too.
        for (Collider2D* c : Physics2D::OverlapBoxAll(p, {0.01f, 0.01f}, 0))
            if (c == &collider) return true;
        return false;
    }
    // Where a ray along +x from far left first meets something on the x axis.
    static float HitFromLeft(float y = 0) {
        RaycastHit2D hit = Physics2D::Raycast({-10, y}, {1, 0});
        // A miss gives NAN, which fails any EXPECT_NEAR, so a missing shape cannot pass for a hit
        // at 0.
        return hit ? hit.point.x : NAN;
    }
};

TEST_F(Collider2DTest, ColliderOnAChildMovesWithTheParentsBody) {
    Ground(0);
    GameObject* cart = Make("Cart", {0, 3});
    auto* rb = cart->AddComponent<Rigidbody2D>();
    GameObject* wheel = Make("Wheel", {1, 3}, cart);
    auto* box = wheel->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);

    // Falling from 3 to 0.5 takes about 0.7 s, so 120 frames of 1/60 s leave more than a second to
    // settle.
    Frames(120);
    // The child's box rests on the ground: its centre half a metre up.
    EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    // The body carries the child's mass (1 × 1 at density 1) with it.
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 1, 1e-4);
    EXPECT_TRUE(Covers(*box, {1, 0.5f}));
    // The cart has no collider of its own, so the spot at its pivot stays empty.
    EXPECT_FALSE(Covers(*box, {0, 0.5f}));
}

TEST_F(Collider2DTest, ChildPlacedOnATurnedBodyIsTurnedWithIt) {
    GameObject* arm = Make("Arm", {0, 0});
    arm->transform().SetRotationZ(90);
    auto* rb = arm->AddComponent<Rigidbody2D>();
    // A kinematic body is not pulled by gravity, so the angular velocity set below is the one
    // thing that moves it.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* hand = Make("Hand", {0, 2}, arm);  // world position
    auto* box = hand->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 1.5f});
    // Turned by the body's 90 degrees: 1.5 wide, 0.5 high around (0, 2).
    EXPECT_TRUE(Covers(*box, {0.7f, 2}));
    EXPECT_FALSE(Covers(*box, {0, 2.5f}));
    // Turning the body turns the hand around its pivot.
    rb->SetAngularVelocity(-90);
    // One second at -90 degrees a second brings the arm from 90 back to 0 and the hand from (0, 2)
    // to (2, 0). Its box is upright again, and 0.7 up lies within the half height of 0.75.
    Frames(60);
    EXPECT_NEAR(hand->transform().position().x, 2, 1e-3);
    EXPECT_NEAR(hand->transform().position().y, 0, 1e-3);
    EXPECT_TRUE(Covers(*box, {2, 0.7f}));
}

struct ScaleCase {
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters,
    // digits and underscores.
    const char* name;
    int shape;  // 0 circle, 1 box, 2 polygon
    Vector2 scale;
    float left;  // where a ray from the left meets it
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class Collider2DScaleTest : public Collider2DTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(Collider2DScaleTest, ScalingTheObjectScalesTheShape) {
    const ScaleCase& c = GetParam();
    GameObject* o = Make("Shape", {0, 0});
    o->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    if (c.shape == 0) o->AddComponent<CircleCollider2D>();  // radius 0.5
    if (c.shape == 1) o->AddComponent<BoxCollider2D>();     // 1 × 1
    if (c.shape == 2) {
        std::vector<Vector2> square{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        o->AddComponent<PolygonCollider2D>()->SetPath(0, square);
    }
    EXPECT_NEAR(HitFromLeft(), c.left, 1e-4);
    // Scaled again later, it follows.
    o->transform().SetLocalScale({c.scale.x * 2, c.scale.y * 2, 1});
    // No frame runs between the new scale and the ray, so the query itself must pick up the
    // changed transform. The box case goes from -1.5 to -3.
    EXPECT_NEAR(HitFromLeft(), c.left * 2, 1e-4);
}

// Unscaled, the three shapes start at x = -0.5, so the expected value is -0.5 × scale.x. The two
// axes differ so that a mix-up shows: the polygon would be met at -2 instead of -0.75. The circle
// is expected to reach a radius of 1, from 0.5 × 2.
INSTANTIATE_TEST_SUITE_P(Shapes, Collider2DScaleTest,
                         testing::Values(ScaleCase{"circle", 0, {2, 1}, -1},
                                         ScaleCase{"box", 1, {3, 1}, -1.5f},
                                         ScaleCase{"polygon", 2, {1.5f, 4}, -0.75f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Collider2DTest, ScaledParentScalesAChildsShapeOnItsBody) {
    GameObject* root = Make("Root", {0, 0});
    root->transform().SetLocalScale({2, 2, 1});
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* child = Make("Child", {2, 0}, root);  // local (1, 0)
    child->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    // Radius 0.5 around (2, 0).
    EXPECT_NEAR(HitFromLeft(), 1.5f, 1e-4);
}

// An L whose outline repeats corners and has a point in the middle of an edge.
TEST_F(Collider2DTest, ConcaveOutlineWithRepeatedPointsCoversWhatItEncloses) {
    GameObject* o = Make("L", {0, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Static);
    auto* poly = o->AddComponent<PolygonCollider2D>();
    std::vector<Vector2> outline{{0, 0}, {2, 0}, {2, 0},    {2, 1}, {1, 1},
                                 {1, 1}, {1, 2}, {0.5f, 2}, {0, 2}, {0, 2}};
    // Capturing starts before SetPath, so that a complaint about the repeated points would be
    // caught.
    LogCapture log;
    poly->SetPath(0, outline);
    for (Vector2 inside : {Vector2{0.5f, 0.5f}, Vector2{1.5f, 0.5f}, Vector2{0.5f, 1.5f},
                           Vector2{0.95f, 1.95f}, Vector2{1.95f, 0.95f}})
        EXPECT_TRUE(Covers(*poly, inside)) << inside.x << ", " << inside.y;
    for (Vector2 outside :
         {Vector2{1.5f, 1.5f}, Vector2{1.05f, 1.05f}, Vector2{2.1f, 0.5f}, Vector2{-0.1f, 1}})
        EXPECT_FALSE(Covers(*poly, outside)) << outside.x << ", " << outside.y;
    // An L cannot be one convex piece. The point (1.05, 1.05) tested above lies in the notch but
    // inside the convex hull, so a hull in place of the outline would have covered it.
    EXPECT_GE(physics().server().PieceCount(poly->shapeIds()[0]), 2);
    EXPECT_TRUE(log.lines().empty());
}

// The outline a drawn line gives its collider: both sides of the stroke, each
// segment with its own two corners, so bends repeat points and a finger held
// still adds zero-length segments.
std::vector<Vector2> StrokeOutline(const std::vector<Vector2>& q, float width) {
    // Half the width, to the left of the direction from a to b. From (0, 0) to (0.5, 0) with width
    // 0.25 this is (0, 0.125). A segment too short to have a direction gives zero, which puts its
    // corners on the centre line.
    auto offset = [&](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        if (d.magnitude() <= 0.00001f) return Vector2{};
        return Vector2{-d.y, d.x}.normalized() * (width / 2);
    };
    std::vector<Vector2> out;
    size_t n = q.size();
    // The way out, along the left side. Starting at 1 keeps i - 1 in range, and fewer than two
    // points give an empty outline.
    for (size_t i = 1; i < n; ++i) {
        Vector2 o = offset(q[i - 1], q[i]);
        out.push_back(q[i - 1] + o);
        out.push_back(q[i] + o);
    }
    // The way back: with the points walked in reverse, the same left offset falls on the other
    // side of the stroke, which closes the loop. Comparing k + 1 with n avoids an unsigned wrap
    // when q is empty. Eleven points give 2 × 10 corners a side, 40 in all.
    for (size_t k = 0; k + 1 < n; ++k) {
        Vector2 o = offset(q[n - 1 - k], q[n - 2 - k]);
        out.push_back(q[n - 1 - k] + o);
        out.push_back(q[n - 2 - k] + o);
    }
    return out;
}

TEST_F(Collider2DTest, ZigZagStrokeOutlineMakesABodyOfItsArea) {
    // Points and bar centres in order, with the finger held still twice.
    std::vector<Vector2> q{{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0.5f},
                           {1, 1}, {1.5f, 1}, {2, 1}, {2, 1}, {2, 1}};
    GameObject* line = Make("Line", {0, 0});
    auto* rb = line->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetUseAutoMass(true);
    auto* poly = line->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, StrokeOutline(q, 0.25f));
    // Three runs of 1 × 0.25 m that overlap at the bends (two 0.125 m squares
    // counted once), and the cut corner outside the second bend. The first
    // bend has none: the held finger's zero offsets pull its corner in to the
    // centre line.
    float w = 0.125f;
    // 0.75 - 0.03125 + 0.0078125 = 0.7265625, which is also the mass at density 1.
    float area = 3 * 0.25f - 2 * w * w + w * w / 2;
    EXPECT_NEAR(rb->mass(), area, 1e-3);
    // The last point is at the cut corner of the second bend, whose edge runs from (0.875, 1) to
    // (1, 1.125). Its centre is a hair outside that edge and the probe box reaches over it, so a
    // smaller probe would change the answer.
    for (Vector2 on : {Vector2{0.2f, 0}, Vector2{1, 0.5f}, Vector2{1.8f, 1}, Vector2{1, 0},
                       Vector2{1, 1}, Vector2{0.92f, 1.05f}})
        EXPECT_TRUE(Covers(*poly, on)) << on.x << ", " << on.y;
    // The last point lies outside the first bend, in the square that a sharp corner would have
    // filled.
    for (Vector2 off :
         {Vector2{0.5f, 0.5f}, Vector2{1.5f, 0.3f}, Vector2{0.5f, 0.2f}, Vector2{1.08f, -0.08f}})
        EXPECT_FALSE(Covers(*poly, off)) << off.x << ", " << off.y;
}

TEST_F(Collider2DTest, OutlineOfFewerThanThreeDistinctPointsHasNoShape) {
    LogCapture log;
    GameObject* o = Make("Dot", {0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    std::vector<Vector2> dot{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}};
    poly->SetPath(0, dot);
    Frames(2);
    // The query spans -0.3 to 0.7 on both axes and so holds both distinct points of the path.
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0.2f, 0.2f}, {1, 1}, 0).empty());
    // The collider keeps its shape id although the shape has no pieces, which lets a later SetPath
    // fill it.
    EXPECT_EQ(physics().server().PieceCount(poly->shapeIds()[0]), 0);
    EXPECT_TRUE(log.lines().empty());
    // Given a real outline later, it has one.
    std::vector<Vector2> triangle{{0, 0}, {1, 0}, {0, 1}};
    poly->SetPath(0, triangle);
    EXPECT_TRUE(Covers(*poly, {0.2f, 0.2f}));
}

TEST_F(Collider2DTest, ColliderTakesItsObjectsLayer) {
    GameObject* o = Make("Drop", {0, 0});
    o->SetLayer(9);
    auto* circle = o->AddComponent<CircleCollider2D>();
    // The last argument is a mask with one bit for a layer, not a layer number.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {0.1f, 0.1f}, 0, 1 << 9).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {0.1f, 0.1f}, 0, 1 << 0).empty());
    o->SetLayer(0);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {0.1f, 0.1f}, 0, 1 << 9).empty());
    EXPECT_EQ(physics().server().Layer(circle->shapeIds()[0]), 0);
}

// Each switch is followed by a query without a frame, so a collider must leave and return at once,
// not at the next step.
TEST_F(Collider2DTest, DisabledColliderOrInactiveObjectIsNotThere) {
    GameObject* o = Make("Post", {0, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(Covers(*box, {0, 0}));
    box->SetEnabled(false);
    EXPECT_FALSE(Covers(*box, {0, 0}));
    box->SetEnabled(true);
    EXPECT_TRUE(Covers(*box, {0, 0}));
    o->SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {0.1f, 0.1f}, 0).empty());
    o->SetActive(true);
    EXPECT_TRUE(Covers(*box, {0, 0}));
}

TEST_F(Collider2DTest, ColliderWithoutABodyStaysFixedWhereItsTransformPutsIt) {
    Rigidbody2D* ball = Ball("Ball", {3, 2});
    GameObject* shelf = Make("Shelf", {0, 0});
    auto* box = shelf->AddComponent<BoxCollider2D>();
    box->SetSize({1, 0.2f});
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Frames(30);
    EXPECT_EQ(shelf->transform().position().y, 0);
    // Moved by code, it moves, and catches the falling ball.
    shelf->transform().SetPosition({3, 0, 0});
    // In the 30 frames before, the ball fell about 1.25 m, to a height near 0.75. Its underside is
    // still above the shelf's top at 0.1, so the shelf arrives in time. It comes to rest at 0.1
    // plus its radius of 0.5.
    Frames(90);
    EXPECT_NEAR(ball->position().y, 0.6f, 0.02f);
    EXPECT_FALSE(Covers(*box, {0, 0}));
}

TEST_F(Collider2DTest, BodyAddedLaterTakesTheCollidersAndBodyRemovedLeavesThemFixed) {
    GameObject* o = Make("Crate", {0, 5});
    auto* box = o->AddComponent<BoxCollider2D>();
    Frames(5);
    EXPECT_EQ(o->transform().position().y, 5);
    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Frames(5);
    float y = o->transform().position().y;
    EXPECT_LT(y, 5);
    // The height is read before this, and the exact comparison after five more frames shows that
    // no speed is left over from the removed body.
    World::Get().DestroyImmediate(rb);
    Frames(5);
    EXPECT_EQ(o->transform().position().y, y);
    EXPECT_TRUE(Covers(*box, {0, y}));
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

struct BounceCase {
    const char* name;
    float bounciness;
    bool rebounds;
};

class Collider2DMaterialTest : public Collider2DTest,
                               public testing::WithParamInterface<BounceCase> {};

TEST_P(Collider2DMaterialTest, BouncinessDecidesWhetherABallComesBack) {
    Ground(0);
    Rigidbody2D* ball = Ball("Ball", {0, 2});
    auto material = std::make_shared<PhysicsMaterial2D>();
    material->bounciness = GetParam().bounciness;
    ball->gameObject()->GetComponent<CircleCollider2D>()->SetSharedMaterial(material);
    float highestAfterLanding = 0;
    bool landed = false;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // The ball rests at 0.5, so below 0.6 it has come down. The flag then stays set, which
        // keeps the starting height of 2 from counting as a rebound. Keeping 0.9 of the landing
        // speed lifts the centre to about 0.5 + 1.5 × 0.81 = 1.7.
        if (ball->position().y < 0.6f) landed = true;
        if (landed) highestAfterLanding = std::max(highestAfterLanding, ball->position().y);
    }
    // Without a landing the highest value would stay 0 and the dead case would pass for nothing.
    ASSERT_TRUE(landed);
    EXPECT_EQ(highestAfterLanding > 1.0f, GetParam().rebounds);
}

INSTANTIATE_TEST_SUITE_P(Bounciness, Collider2DMaterialTest,
                         testing::Values(BounceCase{"dead", 0, false},
                                         BounceCase{"lively", 0.9f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Collider2DTest, BodysMaterialServesCollidersWithoutTheirOwn) {
    Rigidbody2D* rb = Box("Box", {0, 0});
    auto* box = rb->gameObject()->GetComponent<BoxCollider2D>();
    auto slippery = std::make_shared<PhysicsMaterial2D>();
    slippery->friction = 0.05f;
    rb->SetSharedMaterial(slippery);
    // Def is read straight from the server and not through a query, so the new material is handed
    // over first.
    Physics2D::SyncTransforms();
    EXPECT_FLOAT_EQ(physics().server().Def(box->shapeIds()[0])->friction, 0.05f);
    auto own = std::make_shared<PhysicsMaterial2D>();
    own->friction = 0.9f;
    own->bounciness = 0.3f;
    // From here the collider's own material wins over the body's, for friction and bounciness
    // alike.
    box->SetSharedMaterial(own);
    Physics2D::SyncTransforms();
    EXPECT_FLOAT_EQ(physics().server().Def(box->shapeIds()[0])->friction, 0.9f);
    EXPECT_FLOAT_EQ(physics().server().Def(box->shapeIds()[0])->restitution, 0.3f);
}

}  // namespace
}  // namespace pomki::test
