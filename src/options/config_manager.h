#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/ui/toggle.h"

namespace pomki {

// The options screen's music and effect switches: they show the stored
// switches whenever the screen opens, and each change by the player is stored
// and applied to the mixer at once (off is silence; the music runs on).
class ConfigManager : public Component {
    POMKI_COMPONENT(ConfigManager, Component)
  public:
    Ref<Toggle> BGMToggle;  // the toggle on "BGMToggle"
    Ref<Toggle> SFXToggle;  // the toggle on "SFXToggle"

    // Bound to the toggles' change events.
    void SetOnBGMByToggle();
    void SetOnSFXByToggle();

    void Awake() override;
    void Start() override;
    static void Describe(ClassBuilder<ConfigManager>& c);
};

}  // namespace pomki
