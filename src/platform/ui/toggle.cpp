/*
 * Flips an on/off state on click and shows it through the alpha of a graphic. State changes pass
 * through SetIsOnWithoutNotify, with SetIsOn adding the event.
 */
#include "platform/ui/toggle.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(Toggle);

void Toggle::Describe(ClassBuilder<Toggle>& c) {
    // Uses the silent setter, so setting the property doesn't run listeners.
    c.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic are updated first, so listeners that read the toggle see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetShownAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace pomki
