#pragma once

#include "platform/core/event_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace pomki {

// A value between `minValue` and `maxValue`, shown by a fill that stretches
// from the minimum end and a handle at the value, and set by pressing and
// dragging along the slider while interactable. The value is always kept
// inside the range; every change runs `onValueChanged` with the new value.
//
// Layout: `fillRect` is stretched inside its parent (the fill area) from the
// minimum end to the value; `handleRect` is anchored at the value inside its
// parent (the handle slide area). Dragging maps the pointer through the
// handle's parent, or the fill's, or the slider's own rect.
class Slider : public Selectable, public DragHandler {
    POMKI_COMPONENT(Slider, Selectable)
  public:
    // Which end of the slider is the minimum.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    ValueEventList<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const;
    // Where the value sits in the range, 0 to 1.
    float normalizedValue() const;

    // Each clamps the value into the (new) range; a value that changes is told.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEventData& event) override;
    bool dragsAtOnce() const override { return true; }
    void OnDrag(const PointerEventData& event) override;

    void OnEnable() override;
    void LateUpdate() override;
    static void Describe(ClassBuilder<Slider>& c);

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    // The rect the pointer is read against, and along which axis.
    GameObject* DragArea() const;
    bool vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    void DragTo(Vector2 screen);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    Vector2 grabOffset_;  // pointer from the handle's centre when grabbed on it
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::pair<const char*, Slider::Direction> values[] = {
        {"LeftToRight", Slider::Direction::LeftToRight},
        {"RightToLeft", Slider::Direction::RightToLeft},
        {"BottomToTop", Slider::Direction::BottomToTop},
        {"TopToBottom", Slider::Direction::TopToBottom}};
};
}  // namespace pomki
