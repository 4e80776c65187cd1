#pragma once

#include "platform/core/math.h"

namespace pomki {

// One gesture of the primary pointer as widgets see it, in screen pixels.
struct PointerEventData {
    Vector2 position;       // now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // since the last frame
};

// What widgets implement to react to the pointer. The event system gives
// each event to the first enabled handler of its kind on the topmost widget
// hit or above it, so a label on a button presses the button.

// Down and up on the widget pressed (its pressed look).
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Released over the widget it went down on, without becoming a drag.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Moved while held. A drag starts once the pointer has moved the event
// system's threshold from the press (at once when `dragsAtOnce`); a drag
// taken by another widget than the one pressed cancels that one's click.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual bool dragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace pomki
