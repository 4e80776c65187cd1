#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"
#include "platform/render/rect.h"

namespace pomki {

// The rectangle of a UI object, placed within its parent's rectangle by
// anchors, as the canvas lays it out for any screen size.
//
// The anchors are fractions of the parent's rect; `sizeDelta` is how much
// larger than the span between the anchors this rect is, and
// `anchoredPosition` is where its pivot sits from the anchors' reference
// point. All lengths are canvas units (pixels of the 360 x 640 reference
// when the canvas scaler fits that reference).
//
// The object's Transform keeps its rotation and scale; its local position is
// driven: each layout writes the pivot's place in the parent's local space
// there. A move of the Transform made by anyone else (an animation, game
// code) is taken back into `anchoredPosition` at the next layout, so both
// views stay one position.
class RectTransform : public Component {
    POMKI_COMPONENT(RectTransform, Component)
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The corners' distances from the anchors (lower left, upper right).
    Vector2 offsetMin() const { return anchoredPosition() - Scale(sizeDelta, pivot); }
    Vector2 offsetMax() const {
        return anchoredPosition() + Scale(sizeDelta, Vector2{1, 1} - pivot);
    }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // Places this rect inside `parent` (the parent's rect in its own local
    // space): returns this rect in its own local space (the pivot at the
    // origin) and writes the local position of the Transform.
    Rect Layout(const Rect& parent);
    // Where Layout would put the pivot, in the parent's local space.
    Vector2 PivotIn(const Rect& parent) const;

    static void Describe(ClassBuilder<RectTransform>& c);

  private:
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    Vector2 anchoredPosition_{};
    std::optional<Vector2> laidOut_;  // the local position the last layout wrote
};

}  // namespace pomki
