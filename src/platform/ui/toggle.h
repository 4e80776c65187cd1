#pragma once

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace pomki {

// An on/off switch: a tap flips `isOn`, and every change of state (by the
// player or by code) runs `onValueChanged` with the new state; authored calls
// to an operation taking a bool with no `arg` get that state. `graphic` (the
// check mark) shows while on.
class Toggle : public Selectable, public PointerClickHandler {
    POMKI_COMPONENT(Toggle, Selectable)
  public:
    Ref<Graphic> graphic;
    ValueEventList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state and, when it changed, tells `onValueChanged`.
    void SetIsOn(bool on);
    // Changes the state quietly.
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& event) override;
    void OnEnable() override;
    static void Describe(ClassBuilder<Toggle>& c);

  private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace pomki
