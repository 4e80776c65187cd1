/*
 * Turns shape settings into geometry and a matching paint. PlaceShape comes first and records the
 * shape's middle and half extent in its own space; MakePaint lays the gradient out from those two
 * values. Geometry and paint thus share one space, and the caller maps both with the same
 * transform.
 */
#include "platform/graphics/sprite_shape.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace pomki {

PlacedShape PlaceShape(const ShapeParams& p) {
    const Vec2 half = p.size * 0.5f;
    switch (p.shape) {
        case SpriteShape::Box:
            return {Box{{}, p.size}, Affine::Identity(), {}, half};
        case SpriteShape::Circle:
            if (p.size.x == p.size.y) {
                return {Circle{{}, half.x}, Affine::Identity(), {}, half, true};
            }
            return {Ellipse{{}, half}, Affine::Identity(), {}, half, true};
        case SpriteShape::RoundedBox:
            return {RoundedBox{{}, p.size, p.cornerRadius}, Affine::Identity(), {}, half};
        case SpriteShape::Capsule:
            return {Capsule{{}, p.size}, Affine::Identity(), {}, half};
        case SpriteShape::Heart:
            return {Heart{{}, p.size}, Affine::Identity(), {}, half, true};
        case SpriteShape::Star: {
            // At least 3 points and an inner ratio within 0.05 to 1. The default ratio 0.45 gives
            // an inner radius of 0.225 against the outer 0.5, and toLocal then stretches the star
            // to its size.
            const int points = std::max(3, p.starPoints);
            const float inner = 0.5f * std::clamp(p.starInnerRatio, 0.05f, 1.0f);
            return {Star{{}, points, 0.5f, inner}, Affine::Scale(p.size), {}, {0.5f, 0.5f}, true};
        }
        case SpriteShape::Polygon: {
            // front() needs at least one point, so an empty polygon leaves early with a zero
            // extent.
            if (p.points.empty()) return {Polygon{p.points}, Affine::Identity(), {}, {}};
            Vec2 lo = p.points.front(), hi = p.points.front();
            for (Vec2 q : p.points) {
                lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
            }
            return {Polygon{p.points}, Affine::Identity(), (lo + hi) * 0.5f, (hi - lo) * 0.5f};
        }
    }
    return {Box{{}, p.size}, Affine::Identity(), {}, half};
}

Paint MakePaint(const PlacedShape& placed, const FillParams& f) {
    const Vec2 half = placed.halfExtent;
    switch (f.fill) {
        case SpriteFill::Solid:
            break;
        case SpriteFill::Linear: {
            const float a = f.angleDegrees * mathf::kDeg2Rad;
            // At 90 degrees with a half extent of (1, 2), reach is 2 and the stops lie 2 below and
            // 2 above the middle.
            const Vec2 dir{std::cos(a), std::sin(a)};
            // Far enough both ways that the stops sit on the shape's bounding box.
            const float reach = std::fabs(dir.x) * half.x + std::fabs(dir.y) * half.y;
            return Paint::Linear(placed.center - dir * reach, f.color, placed.center + dir * reach,
                                 f.gradientColor);
        }
        case SpriteFill::Radial: {
            const Vec2 offset{f.center.x * half.x, f.center.y * half.y};
            // A box with half extent (3, 4) needs 5 to reach its corners. A centre of (0.5, 0)
            // shifts it by 1.5, so the radius grows to 6.5 and still covers the far side.
            const float reach = placed.round ? std::max(half.x, half.y) : Length(half);
            const float radius = reach + Length(offset);
            return Paint::Radial(placed.center + offset, std::max(radius, 1e-4f), f.color,
                                 f.gradientColor);
        }
    }
    return Paint(f.color);
}

}  // namespace pomki
