#pragma once

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class CreatePlate;
class LineCreator;
class Text;
class Toggle;

// Decides which tool a press belongs to in a stage that has plates: only the
// chosen tool is enabled, so a drag is either a stroke or a plate, never
// both. A stage with plates only keeps `plateMode` and hides the switch; a
// stage with both shows the HUD toggle, whose `onValueChanged` calls
// `SetPlateMode`. Presses on the toggle are UI presses, which neither tool
// takes, so switching never draws.
class PlateToolSwitch : public Component {
    POMKI_COMPONENT(PlateToolSwitch, Component)
  public:
    Ref<LineCreator> lineCreator;  // the scene's one line input when not authored
    Ref<CreatePlate> createPlate;
    Ref<Toggle> toggle;         // shown in stages with both tools; on for plates
    Ref<Text> label;            // names the chosen tool
    Ref<GameObject> plateIcon;  // on the switch while plates are chosen
    bool plateMode = true;

    void SetPlateMode(bool on);

    void Start() override;
    static void Describe(ClassBuilder<PlateToolSwitch>& c);

  private:
    void Apply();
};

}  // namespace pomki
