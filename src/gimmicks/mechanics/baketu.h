#pragma once

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace pomki {

// A bucket that tips over once: `dropTime` seconds after it is first active it turns
// towards `rotateZ`, covering a step's share of the remaining turn each physics step.
class Baketu : public Component {
    POMKI_COMPONENT(Baketu, Component)
  public:
    float dropTime = 1;
    float rotateZ = 180;  // degrees about the depth axis, in the parent's frame

    void Start() override;
    Routine Drop();
    static void Describe(ClassBuilder<Baketu>& c);
};

}  // namespace pomki
