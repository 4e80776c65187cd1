#pragma once

#include <span>

#include "platform/render/affine.h"
#include "platform/render/mesh.h"
#include "platform/render/paint.h"
#include "platform/render/shape.h"

namespace pomki {

// Tessellates the inside of a closed outline (local space, either winding, repeated or collinear
// points allowed) mapped through `toPixels`, and wraps it in a one-pixel rim that fades to
// transparent: the renderer has no smoothing of its own, so this is the shape's anti-aliasing.
// The rim straddles the true edge, half a pixel in and half out.
void FillOutline(std::span<const Vec2> outline, const Paint& paint, const Affine& toPixels,
                 Mesh& out);

// FillOutline of a shape's outline, flattened for the size it reaches on screen.
void FillShape(const Shape& shape, const Paint& paint, const Affine& toPixels, Mesh& out);

}  // namespace pomki
