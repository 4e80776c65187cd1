/*
 * Holds an editable list of points and draws it as one stroke. Draw brings the points into world
 * space in scratch_, gives up on lines with no extent, builds a style from the widths and tinted
 * colours, and hands both to the draw list with the world-to-pixel transform. The setters only
 * change positions, so an edit shows at the next Draw.
 */
#include "platform/graphics/line_renderer.h"

#include "platform/core/registry.h"

#include <algorithm>

#include "platform/graphics/rgba.h"
#include "platform/graphics/world_affine.h"
#include "platform/render/stroke.h"

namespace pomki {

POMKI_REGISTER(LineRenderer);

void LineRenderer::Describe(ClassBuilder<LineRenderer>& c) {
    c.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("roundCaps", &LineRenderer::roundCaps);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count is clamped to 0, since the cast to size_t would turn it into a huge size.
    // Points below the new count keep their values.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    // The span must not view positions itself, because assign may overwrite or free what it is
    // still reading.
    positions.assign(points.begin(), points.end());
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (positions.size() < 2) return;
    // Points go to world space first, so the widths stay world units in either space.
    scratch_.clear();
    if (useWorldSpace) {
        for (const Vector3& p : positions) scratch_.push_back(ToVec2(p));
    } else {
        const Affine toWorld = LocalToWorld(transform());
        for (const Vector3& p : positions) scratch_.push_back(toWorld.Apply(ToVec2(p)));
    }
    // A line folded onto one point (a preview cleared to the origin) shows nothing, round caps
    // or not.
    if (std::all_of(scratch_.begin(), scratch_.end(), [&](Vec2 p) { return p == scratch_[0]; })) {
        return;
    }
    const Color tint = MaterialTint();
    LineStyle style;
    style.startWidth = startWidth;
    style.endWidth = endWidth;
    style.startColor = ToRgba8(Multiply(startColor, tint));
    style.endColor = ToRgba8(Multiply(endColor, tint));
    style.join = LineJoin::Round;
    style.cap = roundCaps ? LineCap::Round : LineCap::Butt;
    const DrawKey key = SortKey(ctx);
    // Closing needs three points: with loop set and only two, the line is drawn open.
    if (loop && scratch_.size() >= 3) {
        ctx.draw.Stroke(Polygon{scratch_}, style, ctx.worldToPixels, key);
    } else {
        ctx.draw.Polyline(scratch_, style, ctx.worldToPixels, key);
    }
}

}  // namespace pomki
