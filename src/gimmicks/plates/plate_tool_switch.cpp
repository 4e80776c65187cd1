/*
 * Keeps two drawing tools mutually exclusive from one flag, `plateMode`. Start and SetPlateMode
 * both end in Apply, which pushes the flag to the tools and to the HUD parts. Every reference is
 * optional, so a stage can leave out whatever it does not have.
 */
#include "gimmicks/plates/plate_tool_switch.h"

#include "gimmicks/plates/create_plate.h"
#include "line/line_creator.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace pomki {

POMKI_REGISTER(PlateToolSwitch);

namespace {
constexpr const char* kLineToolLabel = "せん";
constexpr const char* kPlateToolLabel = "いた";
}  // namespace

void PlateToolSwitch::Describe(ClassBuilder<PlateToolSwitch>& c) {
    c.Field("lineCreator", &PlateToolSwitch::lineCreator)
        .Field("createPlate", &PlateToolSwitch::createPlate)
        .Field("toggle", &PlateToolSwitch::toggle)
        .Field("label", &PlateToolSwitch::label)
        .Field("plateIcon", &PlateToolSwitch::plateIcon)
        .Field("plateMode", &PlateToolSwitch::plateMode)
        .Method("SetPlateMode", &PlateToolSwitch::SetPlateMode);
}

void PlateToolSwitch::Start() {
    // Searched for only when the scene has not set it, and before Apply, which would otherwise
    // have no line tool to switch.
    if (!lineCreator) lineCreator = World::Get().FindObjectOfType<LineCreator>();
    Apply();
}

void PlateToolSwitch::SetPlateMode(bool on) {
    plateMode = on;
    Apply();
}

void PlateToolSwitch::Apply() {
    if (LineCreator* lines = lineCreator.get()) lines->SetEnabled(!plateMode);
    if (CreatePlate* plates = createPlate.get()) plates->SetEnabled(plateMode);
    // Set without notifying because the toggle's change event calls SetPlateMode, which would lead
    // straight back into Apply.
    if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(plateMode);
    if (GameObject* icon = plateIcon.get()) icon->SetActive(plateMode);
    if (Text* text = label.get()) text->SetText(plateMode ? kPlateToolLabel : kLineToolLabel);
}

}  // namespace pomki
