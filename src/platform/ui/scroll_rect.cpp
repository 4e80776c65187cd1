/*
 * Moves the content under a drag, then lets it glide or spring back once released. Measuring is
 * done in the space of the content's parent: CurrentBounds gives both boxes there, and Offset
 * tells how far the content must go back to cover the viewport. OnDrag places the content from the
 * drag's starting point, while LateUpdate measures its speed during the drag and spends that speed
 * afterwards. Both write through MoveContent, as do the normalized position setters.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/rect_mask_2d.h"

namespace pomki {
namespace {

float& At(Vector2& v, int axis) {
    return axis ? v.y : v.x;
}
float At(const Vector2& v, int axis) {
    return axis ? v.y : v.x;
}

// How far content pulled `over` past its edge actually goes: less and less
// the further it is pulled, never more than the viewport's size.
float RubberDelta(float over, float viewSize) {
    // Keeps the division below away from zero.
    if (viewSize <= 0) return 0;
    // Nearly linear for small pulls, levelling off towards viewSize. A pull of 100 in a viewport
    // of 200 gives (1 - 1 / 1.275) * 200, about 43.
    float pulled = (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize;
    return over < 0 ? -pulled : pulled;
}

// A critically damped spring from `current` toward `target` taking about
// `smoothTime` seconds; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the result lies on the far side of the target from where it started. It then rests
    // on the target with zero velocity instead of swinging back.
    if ((target - current > 0) == (out > target)) {  // overshot
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

POMKI_REGISTER(ScrollRect);

void ScrollRect::Describe(ClassBuilder<ScrollRect>& c) {
    c.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

GameObject* ScrollRect::ViewportObject() const {
    return viewport ? viewport->gameObject() : gameObject();
}

void ScrollRect::Awake() {
    // The viewport clips what scrolls out of it.
    GameObject* view = ViewportObject();
    // A mask already on the viewport object is kept, so a second one isn't added.
    if (!view->GetComponent<RectMask2D>()) view->AddComponent<RectMask2D>();
}

bool ScrollRect::CurrentBounds(Bounds& view, Bounds& bounds) const {
    RectTransform* c = content.get();
    // Without a parent there is no common space to measure in, and callers treat false as nothing
    // to scroll.
    GameObject* parent = c ? c->gameObject()->parent() : nullptr;
    if (!parent) return false;
    std::optional<UiSpace> ps = UiSpace::Of(*parent);
    std::optional<UiSpace> vs = UiSpace::Of(*ViewportObject());
    std::optional<UiSpace> cs = UiSpace::Of(*c->gameObject());
    if (!ps || !vs || !cs) return false;
    // Either rect's corners taken into the content's parent space.
    auto boundsOf = [&](const UiSpace& s) {
        const Rect& r = s.rect;
        Vector2 corners[4] = {
            {r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
        // The box starts as a single corner and grows over all four, so a rotated or scaled rect
        // gives its enclosing box. Going through screen space lets the viewport and the content
        // have different parents.
        Bounds b{ps->ToLocal(s.ToScreen(corners[0])), ps->ToLocal(s.ToScreen(corners[0]))};
        for (Vector2 corner : corners) {
            Vector2 p = ps->ToLocal(s.ToScreen(corner));
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
        return b;
    };
    view = boundsOf(*vs);
    bounds = boundsOf(*cs);
    // Content smaller than the viewport counts as filling it, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // Widens small content to the viewport's size so that it has no slack to scroll. With a
        // view of 0 to 100 and content of 60 to 100 with pivot 1, the excess is 60, the shift -30
        // and the centre 50, giving 0 to 100: content resting at its pivot's side needs no
        // correction.
        float excess = At(view.size(), axis) - At(bounds.size(), axis);
        if (excess <= 0) continue;
        float shift = -excess * (At(c->pivot, axis) - 0.5f);
        float centre = (At(bounds.min, axis) + At(bounds.max, axis)) / 2 + shift;
        float half = At(view.size(), axis) / 2;
        At(bounds.min, axis) = centre - half;
        At(bounds.max, axis) = centre + half;
    }
    return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view, bounds;
    if (!CurrentBounds(view, bounds)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that doesn't scroll keeps a zero offset, so it is neither sprung nor clamped.
        if (!(axis ? vertical : horizontal)) continue;
        float lo = At(bounds.min, axis) + At(delta, axis);
        float hi = At(bounds.max, axis) + At(delta, axis);
        // A negative belowMin means a gap has opened at the low edge, a positive aboveMax one at
        // the high edge. View 0 to 100, content 0 to 300 and a delta of 20 put the low edge at 20,
        // so the offset is -20. The 0.001 margin stops rounding noise from counting as a gap.
        float belowMin = At(view.min, axis) - lo;
        float aboveMax = At(view.max, axis) - hi;
        if (belowMin < -0.001f) {
            At(offset, axis) = belowMin;
        } else if (aboveMax > 0.001f) {
            At(offset, axis) = aboveMax;
        }
    }
    return offset;
}

bool ScrollRect::PointerInContentParent(Vector2 screen, Vector2& local) const {
    GameObject* parent = content ? content->gameObject()->parent() : nullptr;
    std::optional<UiSpace> ps = parent ? UiSpace::Of(*parent) : std::nullopt;
    // A determinant near zero means the parent is scaled flat, and its screen mapping can't be
    // inverted.
    if (!ps || std::abs(ps->toScreen.Determinant()) < 1e-12f) return false;
    local = ps->ToLocal(screen);
    return true;
}

void ScrollRect::MoveContent(Vector2 anchored) {
    if (content && content->anchoredPosition() != anchored) content->SetAnchoredPosition(anchored);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!isActiveAndEnabled() || !content) return;
    // Taken in the parent's space, which stays put while the content moves; the content's own
    // space would shift under the pointer.
    if (!PointerInContentParent(event.position, pointerStart_)) return;
    dragging_ = true;
    // Pressing into a gliding content and dragging it stops the glide.
    velocity_ = {};
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    Vector2 local;
    if (!dragging_ || !content || !PointerInContentParent(event.position, local)) return;
    Vector2 delta = local - pointerStart_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Counted from the start of the drag, not from the last event, so errors don't add up and a
    // pull past the edge retraces itself on the way back.
    Vector2 position = contentStart_ + delta;
    // Offset measures from where the content is now, hence the subtraction. Adding the result puts
    // the content exactly at its edge.
    Vector2 offset = Offset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view, bounds;
        if (CurrentBounds(view, bounds)) {
            for (int axis = 0; axis < 2; ++axis) {
                if (At(offset, axis) != 0) {
                    // Gives back the damped part of the pull. Dragged 100 past the edge in a
                    // viewport of 200, the offset is -100, and the content ends about 43 beyond
                    // the edge.
                    At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
                }
            }
        }
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = World::Get().unscaledDeltaTime();
    // The drag speed below is divided by dt.
    if (dt <= 0) return;
    Vector2 offset = Offset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity_, axis);
            // Past an edge the spring takes over from the glide on this axis, starting from the
            // current speed, so a fling runs on a little before it turns back.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float from = At(position, axis);
                At(position, axis) =
                    SmoothDamp(from, from + At(offset, axis), speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate. At 0.135 a speed of
                // 1000 falls to about 367 after half a second and 135 after one.
                speed *= std::pow(decelerationRate, dt);
                // The power alone would never reach zero, so a crawl below one unit per second is
                // cut off.
                if (std::abs(speed) < 1) speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Corrected in the same frame, before the move is written, so clamped content doesn't
            // show past its edge.
            position += Offset(position - content->anchoredPosition());
        }
        MoveContent(position);
    }
    if (dragging_ && inertia) {
        // Measured from the content's real movement, so rubber-band resistance counts too. The
        // blend evens out jitter: a frame of 0.02 s takes 20% of the new speed, one of 0.1 s or
        // longer takes all of it.
        Vector2 now = (content->anchoredPosition() - previous_) / dt;
        float t = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (now - velocity_) * t;
    }
    // Also kept up while not dragging, so the first frame of a drag doesn't measure a jump from an
    // old position.
    previous_ = content->anchoredPosition();
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view, bounds;
    if (!CurrentBounds(view, bounds)) return 0;
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // With nothing hidden there is no fraction to compute; the answer is one end or the other, and
    // the division by zero is avoided.
    if (hidden <= 0) return At(view.min, axis) > At(bounds.min, axis) ? 1.0f : 0.0f;
    return (At(view.min, axis) - At(bounds.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float position, int axis) {
    Bounds view, bounds;
    if (!content || !CurrentBounds(view, bounds)) return;
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // With the view's minimum at 0, 200 units hidden and a position of 0.25, the content's minimum
    // belongs at -50. The position isn't clamped here, so values outside 0 to 1 go past the edges.
    float wantedMin = At(view.min, axis) - position * hidden;
    Vector2 anchored = content->anchoredPosition();
    At(anchored, axis) += wantedMin - At(bounds.min, axis);
    MoveContent(anchored);
    // Otherwise a running glide would carry the content away from the position just set.
    At(velocity_, axis) = 0;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition(position, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition(position, 1);
}

}  // namespace pomki
