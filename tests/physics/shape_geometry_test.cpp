/*
 * Checks how Scaled and Placed rewrite a shape's geometry and what BuildConvexShapes makes of the
 * result. Some tests read the fields of the returned variant, others build the convex pieces and
 * compare their summed area, which does not depend on how an outline was cut up. Degenerate input
 * must come back as an empty list.
 */
#include "platform/physics/shape_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/physics/convex_shapes.h"

namespace pomki {
namespace {

// At density 1 Box2D's mass equals the area, so the sum of masses is the area of the pieces.
float Area(const std::vector<ConvexShape>& shapes) {
    float total = 0.0f;
    for (const ConvexShape& s : shapes) {
        b2MassData mass;
        std::visit([&](const auto& shape) { shape.ComputeMass(&mass, 1.0f); }, s);
        total += mass.mass;
    }
    return total;
}

TEST(ShapeGeometryTest, ScalingBoxesAndCirclesKeepsTheirKind) {
    auto box = std::get<BoxGeometry>(Scaled(BoxGeometry{{1, 1}, {1, 2}, 0}, {2, 3}));
    EXPECT_FLOAT_EQ(box.center.x, 2.0f);
    EXPECT_FLOAT_EQ(box.center.y, 3.0f);
    EXPECT_FLOAT_EQ(box.size.x, 2.0f);
    EXPECT_FLOAT_EQ(box.size.y, 6.0f);

    // A mirror in one axis turns the angle the other way, while the size stays positive: 1 * |-2|
    // = 2.
    auto mirrored = std::get<BoxGeometry>(Scaled(BoxGeometry{{0, 0}, {1, 2}, 0.5f}, {-2, 2}));
    EXPECT_FLOAT_EQ(mirrored.angle, -0.5f);
    EXPECT_FLOAT_EQ(mirrored.size.x, 2.0f);

    // A circle stays round by taking the larger factor without its sign: 0.5 * |-3| = 1.5.
    auto circle = std::get<CircleGeometry>(Scaled(CircleGeometry{{1, 0}, 0.5f}, {2, -3}));
    EXPECT_FLOAT_EQ(circle.radius, 1.5f);
    EXPECT_FLOAT_EQ(circle.center.x, 2.0f);
}

TEST(ShapeGeometryTest, TurnedBoxScaledUnevenlyBecomesAParallelogram) {
    ShapeGeometry scaled =
        Scaled(BoxGeometry{{0, 0}, {1, 1}, std::numbers::pi_v<float> / 4}, {3, 1});
    ASSERT_TRUE(std::holds_alternative<PolygonGeometry>(scaled));
    EXPECT_NEAR(Area(BuildConvexShapes(scaled)), 3.0f, 1e-4f);
}

TEST(ShapeGeometryTest, MirroredOutlineStillBuilds) {
    // The L covers 3 + 2 = 5, and scaling by (-1, 2) doubles that to 10. The mirror also reverses
    // the winding of the points.
    PolygonGeometry ell{{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}};
    EXPECT_NEAR(Area(BuildConvexShapes(Scaled(ell, {-1, 2}))), 10.0f, 1e-3f);
}

TEST(ShapeGeometryTest, PlacedMovesIntoTheParentFrame) {
    // The quarter turn takes the offset (1, 0) to (0, 1) before the move by (1, 2), giving (1, 3).
    auto box = std::get<BoxGeometry>(
        Placed(BoxGeometry{{1, 0}, {1, 2}, 0.1f}, Vector2(1, 2), std::numbers::pi_v<float> / 2));
    EXPECT_NEAR(box.center.x, 1.0f, 1e-6f);
    EXPECT_NEAR(box.center.y, 3.0f, 1e-6f);
    EXPECT_NEAR(box.angle, 0.1f + std::numbers::pi_v<float> / 2, 1e-6f);
}

TEST(ShapeGeometryTest, DegenerateGeometryBuildsNothing) {
    EXPECT_TRUE(BuildConvexShapes(CircleGeometry{{0, 0}, 0.0f}).empty());
    EXPECT_TRUE(BuildConvexShapes(CircleGeometry{{NAN, 0}, 1.0f}).empty());
    EXPECT_TRUE(BuildConvexShapes(BoxGeometry{{0, 0}, {0.0f, 0.25f}, 0}).empty());
    EXPECT_TRUE(BuildConvexShapes(BoxGeometry{{0, 0}, {1.0f, INFINITY}, 0}).empty());
    EXPECT_TRUE(BuildConvexShapes(PolygonGeometry{{{0, 0}, {1, 1}}}).empty());
    EXPECT_EQ(BuildConvexShapes(BoxGeometry{{0, 0}, {-1.0f, 2.0f}, 0}).size(),
              1u);  // sizes count unsigned
}

}  // namespace
}  // namespace pomki
