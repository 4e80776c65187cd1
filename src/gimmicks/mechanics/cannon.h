#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace pomki {

class Rigidbody2D;

// Fires the character loaded in its barrel (a child of the cannon) out along the
// cannon's up direction a moment after play starts.
class Cannon : public Component {
    POMKI_COMPONENT(Cannon, Component)
  public:
    float force = 0;  // launch speed, world units per second
    ClipPtr shotAudio;
    Ref<Rigidbody2D> pomkiRigidBody;

    // Wired to a stage-start list. The cannon holds one shot: later calls do nothing.
    void GameStart();
    static void Describe(ClassBuilder<Cannon>& c);

  private:
    Routine Shot();
    bool loaded_ = true;
};

}  // namespace pomki
