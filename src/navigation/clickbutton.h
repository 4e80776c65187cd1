#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The title screen's plain start button: always the first stage.
class clickbutton : public Component {
    POMKI_COMPONENT(clickbutton, Component)
  public:
    void startbutton();
    static void Describe(ClassBuilder<clickbutton>& c);
};

}  // namespace pomki
