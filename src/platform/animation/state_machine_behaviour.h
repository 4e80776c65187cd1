#pragma once

#include <string_view>

namespace pomki {

class Animator;

// What an animator reports about the state it is in (one layer).
struct AnimatorStateInfo {
    int shortNameHash = 0;  // StringToHash("Idle")
    int fullPathHash = 0;   // StringToHash("Base Layer.Idle")
    // 0 at the start, 1 at the end; a looping state counts on past 1.
    float normalizedTime = 0;
    float length = 0;           // seconds of the state's clip
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // its speed parameter's value, 1 without one
    bool loop = false;

    // True for the state's name ("Idle") or full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const;
};

// Code that runs when an animator enters or leaves a state: registered with
// Animator::AddBehaviour for one state or for all of them.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layerIndex*/) {}
};

}  // namespace pomki
