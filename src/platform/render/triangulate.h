#pragma once

#include <span>
#include <vector>

#include "platform/render/vec2.h"

namespace pomki {

// Signed area by the shoelace formula: positive for counter-clockwise points in a y-up frame.
float SignedArea(std::span<const Vec2> points);

// Whether a polygon with positive SignedArea turns the same way at every corner (straight
// corners allowed).
bool IsConvex(std::span<const Vec2> points);

// Appends index triples covering a simple polygon with positive SignedArea. Convex polygons are
// cut into a strip between their two sides; others are ear-clipped. Every input point is a corner
// of some triangle, so triangles meet edge to edge and no pixel cracks open between them once
// rounded.
void Triangulate(std::span<const Vec2> points, std::vector<int>& triangles);

}  // namespace pomki
