#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// Asks for the game's screen once, when the application loads, before the
// window opens: 360 x 640, in a window, preferably at 60 Hz, as the build
// settings say. Settings that do not load are logged and the request is not
// made (the window opens at the engine's default size).
class SetResolution : public Component {
    POMKI_COMPONENT(SetResolution, Component)
  public:
    static void OnRuntimeMethodLoad();
};

}  // namespace pomki
