#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;

// A pit: the character falling in loses the stage; an enemy falling in is
// removed and counted as killed. Only objects of the mask's layers count.
class DeadZone : public Component {
    POMKI_COMPONENT(DeadZone, Component)
  public:
    std::string deadText = "ならくへおちた";
    int32_t layerMask = 0;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(ClassBuilder<DeadZone>& c);
};

}  // namespace pomki
