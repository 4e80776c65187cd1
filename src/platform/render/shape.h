#pragma once

#include <span>
#include <variant>
#include <vector>

#include "platform/render/vec2.h"

namespace pomki {

// The shapes the game's art is drawn from, in a local y-up space. Curved outlines are flattened
// when drawn, finely enough for the pixel size they reach (half a pixel of error at most).
struct Circle {
    Vec2 center;
    float radius = 0.5f;
};
struct Ellipse {
    Vec2 center;
    Vec2 radii{0.5f, 0.5f};
};
struct Box {
    Vec2 center;
    Vec2 size{1, 1};
};
// Corner radius is clamped to half the shorter side.
struct RoundedBox {
    Vec2 center;
    Vec2 size{1, 1};
    float radius = 0.1f;
};
// A stadium: a box with fully round ends along its longer side.
struct Capsule {
    Vec2 center;
    Vec2 size{1, 0.5f};
};
// Lobes toward +y, point toward -y, filling `size`.
struct Heart {
    Vec2 center;
    Vec2 size{1, 1};
};
// `points` tips, the first toward +y.
struct Star {
    Vec2 center;
    int points = 5;
    float outerRadius = 0.5f;
    float innerRadius = 0.25f;
};
// Any simple polygon, convex or not, in either winding; repeated and collinear points are fine.
// The points are read while the shape is drawn and not kept.
struct Polygon {
    std::span<const Vec2> points;
};

using Shape = std::variant<Circle, Ellipse, Box, RoundedBox, Capsule, Heart, Star, Polygon>;

// Appends the closed outline of `shape` (no repeated first point) to `out`. `pixelsPerUnit` is
// how large one local unit is on screen; it sets how finely curves are flattened.
void AppendOutline(const Shape& shape, float pixelsPerUnit, std::vector<Vec2>& out);

// Segments for an arc of `radiusPixels` over `radians` so no chord strays more than half a pixel
// from the arc.
int ArcSegments(float radiusPixels, float radians);

}  // namespace pomki
