#pragma once

#include <span>
#include <vector>

#include "platform/render/vec2.h"

namespace pomki {

// Outlines that blend into one another point by point, as blend shapes do: every target is
// resampled to the same number of points, evenly along its length from its first point, so
// "the same point" of two outlines sits at the same share of the way round.
using Outline = std::vector<Vec2>;

// `closed` resampled to `count` points, counter-clockwise from its first point.
Outline Resample(std::span<const Vec2> closed, int count);

// The closed outline around a stroke along `path` of `width` (a thin line as a fillable shape),
// starting at the first point's left side and going round counter-clockwise.
Outline ThickPath(std::span<const Vec2> path, float width);

// A closed ellipse from its leftmost point, counter-clockwise.
Outline EllipseOutline(Vec2 center, Vec2 radii, int count);

// base + sum of weight * (target - base), the weights scaled down by the square root of their
// sum when it passes one, so several full shapes at once mix instead of overshooting.
void Blend(const Outline& base, std::span<const Outline* const> targets,
           std::span<const float> weights, Outline& out);

}  // namespace pomki
