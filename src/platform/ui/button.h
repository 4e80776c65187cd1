#pragma once

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace pomki {

// Runs `onClick` when the player taps it: pressed and released over it while
// interactable. A button that is not interactable still takes the tap, so
// nothing below it is clicked instead.
class Button : public Selectable, public PointerClickHandler {
    POMKI_COMPONENT(Button, Selectable)
  public:
    EventList onClick;

    // A click as the player makes it (does nothing while not interactable).
    void Click();

    void OnPointerClick(const PointerEventData& event) override;
    static void Describe(ClassBuilder<Button>& c);
};

}  // namespace pomki
