#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_cursor.h"
#include "platform/animation/controller_field.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class ClipBinding;

// Runs a controller's state machine on its object: each frame (Update, scaled
// time) the current state's clip moves by deltaTime x speed x the state's
// speed x its speed parameter, the events crossed are called, the first
// transition whose conditions hold is taken, and the clip's values are written
// to the object and its descendants. A negative speed plays backwards; a clip
// that does not loop holds at either end. A disabled animator moves nothing.
// States not playing leave what they animated as they left it.
class Animator : public Component {
    POMKI_COMPONENT(Animator, Component)
  public:
    // Play's "no forced start time": go on if already in that state, else start at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    AnimatorControllerPtr controller;
    float speed = 1;

    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name);

    // Switches to a state of layer 0 (layer -1 means the same) at a normalised
    // time, at once: the state's values are written now (unless the animator is
    // disabled) and its exit and entry callbacks run; events between the old
    // and the new time are not called. An unknown state is logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, int stateHash) const;

    // Parameters of the controller; an unknown name is logged and ignored.
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name) {
        SetFlag(Hash(name), ParameterType::Trigger, true, name);
    }
    void SetTrigger(int hash) { SetFlag(hash, ParameterType::Trigger, true, {}); }
    void ResetTrigger(std::string_view name) {
        SetFlag(Hash(name), ParameterType::Trigger, false, name);
    }
    void ResetTrigger(int hash) { SetFlag(hash, ParameterType::Trigger, false, {}); }
    void SetBool(std::string_view name, bool value) {
        SetFlag(Hash(name), ParameterType::Bool, value, name);
    }
    void SetBool(int hash, bool value) { SetFlag(hash, ParameterType::Bool, value, {}); }
    bool GetBool(std::string_view name) const { return GetFlag(Hash(name), name); }
    bool GetBool(int hash) const { return GetFlag(hash, {}); }
    void SetFloat(std::string_view name, float value) { SetNumber(Hash(name), value, name); }
    void SetFloat(int hash, float value) { SetNumber(hash, value, {}); }
    float GetFloat(std::string_view name) const { return GetNumber(Hash(name), name); }
    float GetFloat(int hash) const { return GetNumber(hash, {}); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Calls `behaviour` on entering and leaving the state named `stateName`,
    // or every state for "". With an owner, it is skipped once the owner is gone.
    void AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour,
                      const Tracked* owner = nullptr);
    void RemoveBehaviour(const StateMachineBehaviour* behaviour);
    template <class B>
    B* GetBehaviour() const {
        for (const Behaviour& b : behaviours_) {
            if (auto* found = dynamic_cast<B*>(b.behaviour.get())) return found;
        }
        return nullptr;
    }

    // One step of `deltaTime` seconds; Update calls it with the frame's scaled time.
    void Evaluate(float deltaTime);
    // Looks up the animated objects again (after children were added or replaced).
    void Rebind();

    void Update() override;
    static void Describe(ClassBuilder<Animator>& c);

  private:
    struct Behaviour {
        int stateHash = 0;  // 0: every state
        std::shared_ptr<StateMachineBehaviour> behaviour;
        std::shared_ptr<Tracked*> owner;
        bool owned = false;
    };

    // Scene-callable forms (event lists, buttons, animation events).
    void PlayNamed(const std::string& state) { Play(state); }
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }

    static int Hash(std::string_view name) { return StringToHash(name); }
    void PlayHash(int hash, int layer, float normalizedTime, std::string_view name);
    void SetFlag(int hash, ParameterType type, bool value, std::string_view name);
    bool GetFlag(int hash, std::string_view name) const;
    void SetNumber(int hash, float value, std::string_view name);
    float GetNumber(int hash, std::string_view name) const;

    bool Ready();
    // Ready() for the getters: a controller set since the last call starts here too.
    void Sync() const;
    int Parameter(int hash, ParameterType type, std::string_view name) const;
    float Multiplier(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int state) const;
    ClipBinding& Binding(int state);
    void Enter(int state, double normalizedTime);
    void NotifyExit(int state, const AnimatorStateInfo& info);
    void NotifyEnter(int state);
    bool Holds(const AnimatorTransition& t, double before, double after) const;
    bool TakeTransition(double before, double after);
    void Sample();

    AnimatorControllerPtr active_;  // the controller the state below belongs to
    int state_ = -1;
    ClipCursor cursor_;
    bool entryPending_ = false;  // the first state's entry callbacks wait for the first step
    uint64_t generation_ = 0;    // bumped by every state change and rebind
    std::vector<float> floats_;  // by parameter index
    std::vector<bool> flags_;    // bools and triggers, by parameter index
    std::vector<std::unique_ptr<ClipBinding>> bindings_;  // by state index, made on first use
    std::vector<Behaviour> behaviours_;
};

}  // namespace pomki
