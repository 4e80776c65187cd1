#pragma once

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Rigidbody2D;

// Holds its object still until play starts, then gives its body gravity
// back and fires its authored start list (which starts the ragdoll, the
// emitters, the cannons, the clocks and the HUD timer).
class GameStart : public Component {
    POMKI_COMPONENT(GameStart, Component)
  public:
    Ref<Rigidbody2D> rb;
    EventList gameStartEvent;
    float _storeGravityScale = 0;

    void Awake() override;
    void _GameStart();  // NOLINT(bugprone-reserved-identifier): the game's own name
    static void Describe(ClassBuilder<GameStart>& c);
};

}  // namespace pomki
