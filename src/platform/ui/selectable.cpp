/*
 * Tracks whether a press began on the widget and tints the target graphic to match its state. The
 * pointer handlers record the press, and UpdateLook picks the colour, with disabled taking
 * precedence over pressed. It also runs at each LateUpdate, which catches the pointer sliding off
 * or a field changed directly.
 */
#include "platform/ui/selectable.h"

#include "platform/core/registry.h"

#include "platform/ui/event_system.h"

namespace pomki {

POMKI_REGISTER(Selectable);

void Selectable::Describe(ClassBuilder<Selectable>& c) {
    c.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::Awake() {
    // A graphic that was already assigned wins over the one on this object.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
    interactable = on;
    UpdateLook();
}

bool Selectable::isPressed() const {
    if (!pointerDown_) return false;
    const EventSystem* events = EventSystem::current();
    GameObject* over = events ? events->pointerOver() : nullptr;
    // Climbs from the object under the pointer, so being over a child, such as a label, counts as
    // being over this widget.
    for (GameObject* o = over; o; o = o->parent()) {
        if (o == gameObject()) return true;
    }
    return false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    UpdateLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    UpdateLook();
}

void Selectable::OnDisable() {
    // Forgotten here so that enabling it again doesn't show an old press.
    pointerDown_ = false;
    // A disabled selectable leaves its graphic as it would be without it.
    if (Graphic* g = targetGraphic.get()) g->SetTint(normalColor);
}

void Selectable::UpdateLook() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!interactable) {
        g->SetTint(disabledColor);
    } else if (isPressed()) {
        g->SetTint(pressedColor);
    } else {
        g->SetTint(normalColor);
    }
}

}  // namespace pomki
