// SDL's software renderer draws some pairs of triangles as one rectangle; a pair that only looks
// like one must still draw as its two triangles.

#include <gtest/gtest.h>

#include "render_test_support.h"

namespace pomki {
namespace {

using test::kBlack;
using test::kWhite;

Mesh TwoTriangles(Vec2 a, Vec2 b, Vec2 c, Vec2 d, const int (&tris)[6]) {
    Mesh mesh;
    mesh.AddVertex(a, kWhite);
    mesh.AddVertex(b, kWhite);
    mesh.AddVertex(c, kWhite);
    mesh.AddVertex(d, kWhite);
    mesh.AddTriangle(tris[0], tris[1], tris[2]);
    mesh.AddTriangle(tris[3], tris[4], tris[5]);
    return mesh;
}

TEST(SoftwareRectGuard, RightTriangleAfterANeighbourSharingALegKeepsItsShape) {
    // (10,10)-(10,30)-(0,35) then (10,10)-(30,30)-(10,30): the second is a right triangle whose
    // leg, not its diagonal, is shared. Unguarded, SDL fills the square (10,10)-(30,30).
    const Mesh mesh = TwoTriangles({10, 10}, {10, 30}, {0, 35}, {30, 30}, {0, 1, 2, 0, 3, 1});
    const Image image =
        test::Render(40, 40, kBlack, [&](DrawList& list) { list.Geometry(mesh, nullptr); });
    EXPECT_EQ(image.At(25, 12), kBlack) << "outside both triangles";
    EXPECT_EQ(image.At(15, 25), kWhite) << "inside the right triangle";
    EXPECT_EQ(image.At(4, 31), kWhite) << "inside the first triangle";
}

TEST(SoftwareRectGuard, TrueRectangleStillCoversExactlyItsPixels) {
    const Mesh mesh = TwoTriangles({10, 10}, {30, 10}, {30, 25}, {10, 25}, {0, 1, 2, 0, 2, 3});
    const Image image =
        test::Render(40, 40, kBlack, [&](DrawList& list) { list.Geometry(mesh, nullptr); });
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 25;
            ASSERT_EQ(image.At(x, y), inside ? kWhite : kBlack) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace pomki
