#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"

namespace pomki {

class Collider2D;

// A goal zone the character must stay in for three seconds. While any part
// of it is inside, the stage's time limit is held and the HUD counts down;
// leaving completely before the end cancels the wait and lets the time run on.
class GoalPointDuration : public Component {
    POMKI_COMPONENT(GoalPointDuration, Component)
  public:
    static constexpr int32_t _clearSeconds = 3;
    Routine _waitStable;                   // the running (or finished) stay-wait, or none
    std::vector<Ref<GameObject>> objList;  // the "Pomki" objects inside now

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void PomkiEnter();
    void PomkiExit();
    Routine WaitStable();
    static void Describe(ClassBuilder<GoalPointDuration>& c);
};

}  // namespace pomki
