#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/renderer.h"

namespace pomki {

// A polyline through its positions: in world space, or relative to its object (moving,
// turning and scaling with it). Width and colour run from the first point to the last;
// widths are world units whichever the space. The material's tint multiplies the colours
// (the line shader's "_OverlayColor").
class LineRenderer : public Renderer {
    POMKI_COMPONENT(LineRenderer, Renderer)
  public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;       // joins the last point back to the first
    bool roundCaps = false;  // half circles on the ends instead of square cuts

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // Out of range indices are ignored (read as the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Replaces every point.
    void SetPositions(std::span<const Vector3> points);
    void SetWidth(float width) { startWidth = endWidth = width; }

    void Draw(RenderContext& ctx) override;
    static void Describe(ClassBuilder<LineRenderer>& c);

  private:
    std::vector<Vec2> scratch_;
};

}  // namespace pomki
