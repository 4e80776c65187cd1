#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"

namespace pomki {

class Rigidbody2D;

// A grasshopper that jumps four times once play starts: 0.1 s in, then every
// 5 s, each jump setting its body's velocity to (force, 10 × force).
class Move_Batta : public Component {
    POMKI_COMPONENT(Move_Batta, Component)
  public:
    Ref<Rigidbody2D> Batta_rig;
    float force = 0;

    // Wired to a stage-start list.
    void Game_Start();
    static void Describe(ClassBuilder<Move_Batta>& c);

  private:
    Routine Jumps();
    void Jump();
};

}  // namespace pomki
