/*
 * Runs the onClick listeners for a pointer click or a direct call to Click, both passing the same
 * interactable check.
 */
#include "platform/ui/button.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(Button);

void Button::Describe(ClassBuilder<Button>& c) {
    c.Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

}  // namespace pomki
