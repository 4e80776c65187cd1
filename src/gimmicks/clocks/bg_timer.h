#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace pomki {

// A clock hand in the stage's background: one full clockwise turn over the stage's
// time limit from the start of play; it stops where it is at a game over.
class BGTimer : public Component {
    POMKI_COMPONENT(BGTimer, Component)
  public:
    float angle = 0;  // degrees about the depth axis, negative clockwise
    Routine timeForward;

    void Awake() override;
    void GameStart();  // wired to a stage-start list
    void Stop(const std::string& text);
    Routine TimeForward();
    static void Describe(ClassBuilder<BGTimer>& c);

  private:
    bool started_ = false;
};

}  // namespace pomki
