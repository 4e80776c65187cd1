#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collision2D;

// A goblin's weapon: the character touching it loses the stage.
class Goblin_Sword : public Component {
    POMKI_COMPONENT(Goblin_Sword, Component)
  public:
    std::string deadText = "あれはあぶないよ…";

    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<Goblin_Sword>& c);
};

}  // namespace pomki
