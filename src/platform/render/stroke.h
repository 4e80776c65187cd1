#pragma once

#include <span>

#include "platform/render/affine.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"
#include "platform/render/shape.h"

namespace pomki {

enum class LineJoin { Miter, Bevel, Round };
enum class LineCap { Butt, Round };

// How a polyline is stroked. Widths are in local units and, like colours, run from the first point
// to the last by distance along the line.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Rgba8 startColor;
    Rgba8 endColor;
    LineJoin join = LineJoin::Round;
    LineCap cap = LineCap::Butt;
    // A miter longer than this many widths is cut to a bevel.
    float miterLimit = 4;

    static LineStyle Solid(float width, Rgba8 color) {
        LineStyle s;
        s.startWidth = s.endWidth = width;
        s.startColor = s.endColor = color;
        return s;
    }
};

// Tessellates a stroke along `points` (local space) mapped through `toPixels`, with a one-pixel
// rim fading to transparent on both sides and across butt ends. Joins share their inner corner
// and fill the outer side (miter, bevel or round), so sharp turns never open a crack. Lines
// thinner than a pixel keep one pixel of width and fade instead. Points closer together than the
// renderer can show are merged first.
void StrokePolyline(std::span<const Vec2> points, const LineStyle& style, const Affine& toPixels,
                    Mesh& out);

// The same around a closed outline: joins everywhere, no caps.
void StrokeClosed(std::span<const Vec2> outline, const LineStyle& style, const Affine& toPixels,
                  Mesh& out);

// StrokeClosed along a shape's outline, the stroke centred on the edge: a ring is a stroked
// circle.
void StrokeShape(const Shape& shape, const LineStyle& style, const Affine& toPixels, Mesh& out);

}  // namespace pomki
