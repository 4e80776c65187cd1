/*
 * Reshapes collider outlines and turns them into Box2D shapes. Scaled and Placed return new
 * geometry and leave their input alone; BuildConvexShapes takes the result, checks its range and
 * size, and makes at most one shape from a circle or box and one per convex piece from a polygon.
 * Whatever can't be simulated is left out, so callers must expect an empty list.
 */
#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/convex_decomposition.h"
#include "platform/physics/convex_shapes.h"

namespace pomki {
namespace {

Vector2 Mul(Vector2 a, Vector2 s) {
    return {a.x * s.x, a.y * s.y};
}

// Below this a box or circle has nothing Box2D could simulate.
constexpr float kMinExtent = 0.5f * b2_linearSlop;

bool InRange(Vector2 v) {
    // Checked per axis, so (1000, -1000) still passes although it lies farther than that from the
    // origin.
    return IsFinite(v) && std::abs(v.x) <= kMaxShapeExtent && std::abs(v.y) <= kMaxShapeExtent;
}

// Box2D takes a body's turning inertia about its centre as I - m|c|² in
// floats: a small shape far from its body's origin cancels to nothing (or
// less) there and trips Box2D's assertion, so such a piece is left out.
bool KeepsItsInertia(const b2Shape& shape) {
    b2MassData m;
    shape.ComputeMass(&m, 1.0f);
    const float spin = m.I - m.mass * b2Dot(m.center, m.center);
    return m.mass > 0.0f && spin > 1e-4f * m.I;
}

}  // namespace

bool InWorldRange(const ShapeGeometry& geometry) {
    if (const auto* circle = std::get_if<CircleGeometry>(&geometry))
        return InRange(circle->center) && std::abs(circle->radius) <= kMaxShapeExtent;
    if (const auto* box = std::get_if<BoxGeometry>(&geometry))
        return InRange(box->center) && InRange(box->size) && std::isfinite(box->angle);
    const auto& polygon = std::get<PolygonGeometry>(geometry);
    // An empty path passes here.
    return std::all_of(polygon.path.begin(), polygon.path.end(), InRange);
}

ShapeGeometry Scaled(const ShapeGeometry& geometry, Vector2 scale) {
    if (const auto* circle = std::get_if<CircleGeometry>(&geometry)) {
        float factor = std::max(std::abs(scale.x), std::abs(scale.y));
        return CircleGeometry{Mul(circle->center, scale), circle->radius * factor};
    }
    if (const auto* box = std::get_if<BoxGeometry>(&geometry)) {
        // Negative factors on both axes amount to a half turn, which maps a box onto itself, so
        // the angle then stays.
        if (box->angle == 0.0f || std::abs(scale.x) == std::abs(scale.y)) {
            // Still a box; a mirror turns it the other way.
            float angle = (scale.x < 0) != (scale.y < 0) ? -box->angle : box->angle;
            return BoxGeometry{Mul(box->center, scale),
                               {box->size.x * std::abs(scale.x), box->size.y * std::abs(scale.y)},
                               angle};
        }
        // The corners are turned first and scaled last, which is what skews them. A 2 by 2 box at
        // 45 degrees scaled by (2, 1) gets corners near (±2.83, 0) and (0, ±1.41).
        b2Rot rot(box->angle);
        b2Vec2 h(box->size.x / 2, box->size.y / 2);
        PolygonGeometry polygon;
        for (b2Vec2 corner :
             {b2Vec2(-h.x, -h.y), b2Vec2(h.x, -h.y), b2Vec2(h.x, h.y), b2Vec2(-h.x, h.y)})
            polygon.path.push_back(Mul(box->center + FromB2(b2Mul(rot, corner)), scale));
        return polygon;
    }
    const auto& source = std::get<PolygonGeometry>(geometry);
    PolygonGeometry polygon;
    polygon.path.reserve(source.path.size());
    for (Vector2 p : source.path) polygon.path.push_back(Mul(p, scale));
    return polygon;
}

ShapeGeometry Placed(const ShapeGeometry& geometry, Vector2 offset, float angle) {
    // Turns first, then moves: with a quarter turn and offset (5, 0), a centre at (1, 0) lands on
    // (5, 1).
    const b2Transform frame(ToB2(offset), b2Rot(angle));
    if (const auto* circle = std::get_if<CircleGeometry>(&geometry))
        return CircleGeometry{FromB2(b2Mul(frame, ToB2(circle->center))), circle->radius};
    if (const auto* box = std::get_if<BoxGeometry>(&geometry))
        return BoxGeometry{FromB2(b2Mul(frame, ToB2(box->center))), box->size,
                           box->angle + frame.q.GetAngle()};
    const auto& source = std::get<PolygonGeometry>(geometry);
    PolygonGeometry polygon;
    polygon.path.reserve(source.path.size());
    for (Vector2 p : source.path) polygon.path.push_back(FromB2(b2Mul(frame, ToB2(p))));
    return polygon;
}

std::vector<ConvexShape> BuildConvexShapes(const ShapeGeometry& geometry) {
    std::vector<ConvexShape> shapes;
    // Before anything else: far-off points would cost the triangulation without end.
    if (!InWorldRange(geometry)) return shapes;
    if (const auto* circle = std::get_if<CircleGeometry>(&geometry)) {
        // InWorldRange looks at the radius without its sign, so negative radii are stopped here.
        if (!IsFinite(circle->center) || !std::isfinite(circle->radius) ||
            circle->radius < kMinExtent)
            return shapes;
        b2CircleShape shape;
        shape.m_p = ToB2(circle->center);
        shape.m_radius = circle->radius;
        if (KeepsItsInertia(shape)) shapes.emplace_back(shape);
        return shapes;
    }
    if (const auto* box = std::get_if<BoxGeometry>(&geometry)) {
        // A negative size builds the same box as a positive one. The minimum applies to half the
        // width, so a full side needs at least one linear slop.
        b2Vec2 h(std::abs(box->size.x) / 2, std::abs(box->size.y) / 2);
        if (!IsFinite(box->center) || !IsFinite(FromB2(h)) || !std::isfinite(box->angle) ||
            h.x < kMinExtent || h.y < kMinExtent)
            return shapes;
        b2PolygonShape shape;
        shape.SetAsBox(h.x, h.y, ToB2(box->center), box->angle);
        if (KeepsItsInertia(shape)) shapes.emplace_back(shape);
        return shapes;
    }
    const std::vector<b2Vec2> path = ToB2(std::get<PolygonGeometry>(geometry).path);
    for (const ConvexPiece& piece : DecomposePolygon(path)) {
        b2PolygonShape shape;
        shape.Set(piece.vertices.data(), piece.count);
        // Judged piece by piece: a polygon can lose a sliver and keep the rest.
        if (KeepsItsInertia(shape)) shapes.emplace_back(shape);
    }
    return shapes;
}

}  // namespace pomki
