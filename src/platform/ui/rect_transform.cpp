/*
 * Keeps two views of one position in step: the anchored position and the local position of the
 * Transform. Layout writes the pivot's place to the Transform and remembers it in laidOut_. Until
 * the next layout, any difference between the Transform and that memory is read as a move and
 * added to the stored value.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(RectTransform);

void RectTransform::Describe(ClassBuilder<RectTransform>& c) {
    c.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
}

Vector2 RectTransform::anchoredPosition() const {
    // Before the first layout there is nothing to compare with, so the stored value stands. Stored
    // 10, laid out at 50 and found at 55 reads as 15.
    if (laidOut_ && gameObject()) {
        Vector2 now = transform().localPosition().xy();
        if (now != *laidOut_) return anchoredPosition_ + (now - *laidOut_);
    }
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = position;
    // A Transform move not yet laid out is replaced by this position.
    if (laidOut_ && gameObject()) laidOut_ = transform().localPosition().xy();
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Read before sizeDelta changes, because offsetMax is computed from it. With pivot 0.5, a max
    // of 50 and a new min of -30, the size becomes 80 and the position 10, which leaves the max at
    // 50.
    Vector2 max = offsetMax();
    sizeDelta = max - offset;
    SetAnchoredPosition(offset + Scale(sizeDelta, pivot));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 min = offsetMin();
    sizeDelta = offset - min;
    SetAnchoredPosition(min + Scale(sizeDelta, pivot));
}

Vector2 RectTransform::PivotIn(const Rect& parent) const {
    Vector2 origin{parent.x, parent.y};
    Vector2 size{parent.w, parent.h};
    Vector2 lo = origin + Scale(anchorMin, size);
    Vector2 hi = origin + Scale(anchorMax, size);
    return lo + Scale(hi - lo, pivot) + anchoredPosition();
}

Rect RectTransform::Layout(const Rect& parent) {
    Vector2 size{parent.w, parent.h};
    Vector2 span = Scale(anchorMax - anchorMin, size);
    Vector2 own = span + sizeDelta;
    Vector2 at = PivotIn(parent);
    // Must run before the Transform and laidOut_ are overwritten: both are needed to work out the
    // outside move, which is made permanent here.
    anchoredPosition_ = anchoredPosition();
    Vector3 local = transform().localPosition();
    if (local.xy() != at) transform().SetLocalPosition({at.x, at.y, local.z});
    laidOut_ = at;
    return {-pivot.x * own.x, -pivot.y * own.y, own.x, own.y};
}

}  // namespace pomki
