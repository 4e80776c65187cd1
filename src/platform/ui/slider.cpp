/*
 * Turns a pointer position into a value and a value into anchors for the fill and handle. Pointer
 * input runs through DragTo and SetNormalizedValue to Set, where the value is clamped, stored,
 * shown and announced, in that order. UpdateVisuals changes the anchors alone; the rects move when
 * they are next laid out.
 */
#include "platform/ui/slider.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

namespace pomki {

POMKI_REGISTER(Slider);

void Slider::Describe(ClassBuilder<Slider>& c) {
    c.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Method("SetMinValue", &Slider::SetMinValue)
        .Method("SetMaxValue", &Slider::SetMaxValue)
        .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

float Slider::Clamped(float v) const {
    // std::clamp needs its bounds in order, so they are sorted in case the minimum is set above
    // the maximum.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamped(value_);  // an authored value out of range reads clamped too
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below, so it reads as the minimum end.
    if (std::abs(maxValue_ - minValue_) < 1e-6f) return 0;
    // Also right when the range runs downwards: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamped(v);
    // Setting the same value again is silent, which also ends the loop if a listener sets the
    // slider to the value it was just given.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(clamped);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even though Set redraws: it returns early when the value still fits, yet its fraction
    // has moved. A value of 5 goes from 0.5 to 0.25 when a range of 0 to 10 becomes 0 to 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetNormalizedValue(float fraction) {
    Set(minValue_ + (maxValue_ - minValue_) * mathf::Clamp01(fraction), true);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Stores the clamped form of an authored value without running listeners.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();  // follows authored edits of the range and late-bound rects
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = vertical() ? 1 : 0;
    auto along = [axis](Vector2& v) -> float& { return axis ? v.y : v.x; };
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        // The fill grows from the minimum end. At n = 0.3 it spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        if (reversed()) {
            along(fill->anchorMin) = 1 - n;
        } else {
            along(fill->anchorMax) = n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        // Equal anchors leave no span along the axis, so there the handle's length comes from its
        // sizeDelta alone.
        along(handle->anchorMin) = along(handle->anchorMax) = reversed() ? 1 - n : n;
    }
}

GameObject* Slider::DragArea() const {
    // The parent is used because the handle and fill move with the value, and measuring against
    // them would feed the movement back into the drag.
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
        if (RectTransform* rt = part->get()) {
            if (GameObject* parent = rt->gameObject()->parent()) return parent;
        }
    }
    return gameObject();
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    // Cleared at each accepted press, so one beside the handle brings the value straight to the
    // pointer.
    grabOffset_ = {};
    // Grabbed on the handle, it keeps its place under the pointer instead of jumping.
    if (RectTransform* handle = handleRect.get()) {
        std::optional<UiSpace> h = UiSpace::Of(*handle->gameObject());
        std::optional<UiSpace> area = UiSpace::Of(*DragArea());
        if (h && area && h->Contains(event.position)) {
            Vec2 c = h->rect.Center();
            // Kept in the drag area's space, where DragTo subtracts it. Grabbed at 43 with its
            // centre at 40, the handle keeps an offset of 3, and a pointer at 63 places it at 60.
            grabOffset_ = area->ToLocal(event.position) - area->ToLocal(h->ToScreen({c.x, c.y}));
            return;
        }
    }
    DragTo(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) DragTo(event.position);
}

void Slider::DragTo(Vector2 screen) {
    std::optional<UiSpace> area = UiSpace::Of(*DragArea());
    if (!area) return;
    Vector2 local = area->ToLocal(screen) - grabOffset_;
    const Rect& r = area->rect;
    float span = vertical() ? r.h : r.w;
    if (span <= 0) return;
    // The rect's origin needn't be zero: with x = -50 and a width of 200, a local x of 0 gives
    // 0.25, or 0.75 once reversed.
    float t = mathf::Clamp01(vertical() ? (local.y - r.y) / span : (local.x - r.x) / span);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace pomki
