#pragma once

#include <functional>
#include <optional>

#include "platform/core/math.h"
#include "platform/render/affine.h"
#include "platform/render/rect.h"

namespace pomki {

class Canvas;
class GameObject;

// Where a UI object is: its rect in its own local space (y up, the pivot at
// the origin), the map from that space to screen pixels (origin bottom left),
// and the screen rects its masks clip it and its children to.
struct UiSpace {
    Rect rect;
    Affine toScreen;
    std::optional<Rect> clip;       // for its own graphics; none: unclipped
    std::optional<Rect> childClip;  // for its children (its own mask added)

    Vector2 ToScreen(Vector2 local) const;
    Vector2 ToLocal(Vector2 screen) const;
    // The screen rect the object's rect covers (its bounds when rotated).
    Rect ScreenBounds() const;
    // A screen point inside the rect and its clip.
    bool Contains(Vector2 screen) const;

    // The space of `child` inside its parent's, laying out its RectTransform.
    // A child without a RectTransform keeps its Transform and spans its
    // parent's rect.
    static UiSpace Child(GameObject& child, const UiSpace& parent);
    // The space of any object under a canvas, laying out the chain down to
    // it; nothing when the object is not under a canvas.
    static std::optional<UiSpace> Of(GameObject& object);
    // Visits the canvas's object and its active descendants depth first,
    // parents before children and siblings in order (the order they draw in),
    // each with its freshly laid-out space.
    static void Walk(Canvas& canvas, const std::function<void(GameObject&, const UiSpace&)>& visit);
    // The overlap of two rects (zero-sized when they miss).
    static Rect Overlap(const Rect& a, const Rect& b);
};

}  // namespace pomki
