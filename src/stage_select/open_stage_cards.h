#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// Makes an open stage's card invite a tap: a stage button under "Content" that takes taps and
// shows no screenshot yet shows the play mark ("Play") on its picture (the button's third
// child), where a blank picture would sit. Acts once when the screen opens, after the locks
// and the screenshots (it comes after them in the scene).
class OpenStageCards : public Component {
    POMKI_COMPONENT(OpenStageCards, Component)
  public:
    static constexpr const char* kPlayMark = "Play";

    void Start() override;
};

}  // namespace pomki
