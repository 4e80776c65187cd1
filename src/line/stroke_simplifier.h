#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace pomki {

// What the physics of a finished line sees of its stroke: a slow finger leaves a point every
// few hundredths of a unit, hundreds of them, and each bend between them becomes convex pieces
// and contacts of their own. Within `tolerance` (far under the stroke's width) the same stroke
// is drawn by a few of them.

// A stroke drawn by a slow finger straightens out to one segment; a curve keeps what it needs.
inline constexpr float kStrokeTolerance = 0.015f;  // world units: half a pixel at 360 × 640
// Past this many points the tolerance doubles until the stroke fits: the work a lift does on
// the outline stays bounded however long the scribble.
inline constexpr size_t kMaxStrokePoints = 64;

// The points of `stroke` that keep every dropped point within `tolerance` of the segment
// between its kept neighbours (Ramer–Douglas–Peucker), in order, first and last always kept;
// the tolerance doubles until at most `maxPoints` (at least 2) are left.
std::vector<Vector2> SimplifyStroke(std::span<const Vector2> stroke,
                                    float tolerance = kStrokeTolerance,
                                    size_t maxPoints = kMaxStrokePoints);

}  // namespace pomki
