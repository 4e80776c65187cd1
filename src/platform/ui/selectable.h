#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/widget.h"

namespace pomki {

// Base of the widgets the player works (buttons, toggles, sliders): they
// react only while `interactable`, and tint their target graphic with the
// colour of their state: normal, pressed (held down on and the pointer over
// it) or disabled.
class Selectable : public Widget, public PointerDownHandler {
    POMKI_COMPONENT(Selectable, Widget)
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on its own object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and active and enabled.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    void SetInteractable(bool on);
    // Held down on it with the pointer over it.
    bool isPressed() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    void Awake() override;
    void OnEnable() override { UpdateLook(); }
    void OnDisable() override;
    void LateUpdate() override { UpdateLook(); }
    static void Describe(ClassBuilder<Selectable>& c);

  protected:
    // The tint for the state now, given to the target graphic.
    void UpdateLook();

  private:
    bool pointerDown_ = false;
};

}  // namespace pomki
