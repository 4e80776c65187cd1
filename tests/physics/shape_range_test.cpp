// Geometry no stroke or stage could hold (far past the world, not a number)
// makes no shape, so it never reaches Box2D's mass or triangulation code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/world_helpers.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace pomki {
namespace {

using test::AddBody;

// The outline of a stroke from `from` to `to`, `width` wide: a thin quad.
PolygonGeometry Stroke(Vector2 from, Vector2 to, float width) {
    Vector2 d = (to - from).normalized();
    Vector2 n(-d.y * width / 2, d.x * width / 2);
    return PolygonGeometry{{from + n, from - n, to - n, to + n}};
}

struct FarCase {
    const char* name;
    ShapeGeometry geometry;
    bool makesAShape;
    bool warns;  // out of range: said in the log
};

void PrintTo(const FarCase& c, std::ostream* out) {
    *out << c.name;
}

class ShapeRangeTest : public ::testing::TestWithParam<FarCase> {};

TEST_P(ShapeRangeTest, OnlyGeometryInsideTheWorldMakesAShape) {
    PhysicsWorld world;
    BodyId body = AddBody(world, BodyType::Dynamic, {0, 0});
    LogCapture log;
    world.CreateShape(body, GetParam().geometry);
    world.SetMass(body, 2.0f);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(world.Mass(body) == 2.0f && world.Inertia(body) > 0, GetParam().makesAShape);
    EXPECT_EQ(log.Contains("physics: ignored a shape"), GetParam().warns);
    EXPECT_TRUE(std::isfinite(world.Position(body).x));
}

constexpr float kNaN = NAN;

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRangeTest,
    ::testing::Values(
        FarCase{"ScreenStroke", Stroke({-5, 0}, {5, 3}, 0.25f), true, false},
        FarCase{"StrokeOf400", Stroke({0, 0}, {400, 0}, 0.25f), true, false},
        FarCase{"StrokeOf1e6", Stroke({0, 0}, {1e6f, 1e6f}, 0.25f), false, true},
        FarCase{"FarPoint", PolygonGeometry{{{0, 0}, {1, 0}, {5000, 1}}}, false, true},
        FarCase{"NaNPoint", PolygonGeometry{{{0, 0}, {1, 0}, {kNaN, 1}}}, false, true},
        FarCase{"HugeCircle", CircleGeometry{{0, 0}, 4.3e9f}, false, true},
        FarCase{"FarCircle", CircleGeometry{{1e7f, 0}, 1}, false, true},
        FarCase{"HugeBox", BoxGeometry{{0, 0}, {1e5f, 1}, 0}, false, true},
        // In range, but too small for where it lies: Box2D would lose its inertia.
        FarCase{"SpeckFarOut", CircleGeometry{{900, 0}, 0.01f}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomki
