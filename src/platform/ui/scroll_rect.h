#pragma once

#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget.h"

namespace pomki {

// A scroll view: dragging anywhere on it moves `content` (the "Content"
// object, usually a child of the viewport) inside `viewport` (its own rect
// when none), which clips it. Let go, the content glides on and slows down
// (`inertia`). The drag starts after the pointer has moved the event
// system's threshold, so a tap on a button in the content still clicks it
// and a drag that starts on one scrolls instead.
class ScrollRect : public Widget, public DragHandler {
    POMKI_COMPONENT(ScrollRect, Widget)
  public:
    // Unrestricted: the content goes wherever it is dragged. Elastic: it may be
    // pulled past its edges against a growing resistance and springs back when
    // let go. Clamped: it stops at its edges.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    Vector2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // 0 at the left (bottom) end of the content, 1 at the right (top).
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    void StopMovement() { velocity_ = {}; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    void Awake() override;
    void LateUpdate() override;
    static void Describe(ClassBuilder<ScrollRect>& c);

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    GameObject* ViewportObject() const;
    // The viewport and content rects, in the space of the content's parent.
    bool CurrentBounds(Bounds& view, Bounds& contentBounds) const;
    // How far the content moved by `delta` would have to go back to sit within the viewport.
    Vector2 Offset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float position, int axis);
    void MoveContent(Vector2 anchored);
    bool PointerInContentParent(Vector2 screen, Vector2& local) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previous_;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::pair<const char*, ScrollRect::MovementType> values[] = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped}};
};
}  // namespace pomki
