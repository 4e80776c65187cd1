/*
 * Runs a controller's state machine. Every step goes through Ready, which resets all state when
 * the controller field has changed, and then Evaluate delivers a waiting entry callback, moves the
 * cursor, takes at most one transition and samples the clip. Callbacks and events may call back
 * into the animator, so state changes and rebinds raise generation_, and the loops that call out
 * compare it to notice that their work is stale. Play and transitions both switch state through
 * Enter.
 */
#include "platform/animation/animator.h"

#include "platform/core/registry.h"

#include <cmath>

#include "platform/animation/clip_binding.h"
#include "platform/animation/state_hash.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(Animator);

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("Play", &Animator::PlayNamed)
        .Method("SetTrigger", &Animator::SetTriggerNamed)
        .Method("ResetTrigger", &Animator::ResetTriggerNamed);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    return pomki::StringToHash(name);
}

bool Animator::Ready() {
    // With no controller state_ stays -1, so this answers false.
    if (controller == active_) return state_ >= 0;
    // A new controller starts over in its default state, parameters at their defaults.
    active_ = controller;
    // If a callback leads here, the loops that called it see the new number and stop before using
    // old indices.
    ++generation_;
    bindings_.clear();
    floats_.clear();
    flags_.clear();
    state_ = -1;
    entryPending_ = false;
    if (!active_) return false;
    for (const AnimatorParameter& p : active_->parameters) {
        // Each parameter takes a slot in both arrays, whatever its type, so the index from
        // FindParameter fits either one.
        floats_.push_back(p.defaultFloat);
        flags_.push_back(p.defaultBool);
    }
    bindings_.resize(active_->states.size());
    state_ = active_->defaultState;
    cursor_.Start(active_->states[state_].clip.get(), 0);
    // The entry callbacks are put off because a mere getter can lead here through Sync.
    entryPending_ = true;
    return true;
}

void Animator::Update() {
    Evaluate(Time::deltaTime());
}

void Animator::Rebind() {
    bindings_.clear();
    // State, time and parameters stay as they are; Binding refills the emptied slots when they are
    // next used.
    if (active_) bindings_.resize(active_->states.size());
    ++generation_;
}

ClipBinding& Animator::Binding(int state) {
    std::unique_ptr<ClipBinding>& b = bindings_[state];
    if (!b) b = std::make_unique<ClipBinding>(active_->states[state].clip, *gameObject());
    return *b;
}

// --- parameters ---------------------------------------------------------------

void Animator::Sync() const {
    // Starting a newly set controller is bookkeeping, not a change anyone sees.
    if (controller != active_) const_cast<Animator*>(this)->Ready();
}

int Animator::Parameter(int hash, ParameterType type, std::string_view name) const {
    // Must come before the lookup: otherwise a value set right after assigning a controller would
    // be looked up in the old one and lost at the next reset.
    Sync();
    int index = active_ ? active_->FindParameter(hash) : -1;
    // SetBool asks for Bool and so may also write a trigger, but SetTrigger on a bool is refused
    // and logged.
    ParameterType found = index >= 0 ? active_->parameters[index].type : type;
    // A trigger reads like a bool.
    if (index < 0 ||
        (found != type && !(type == ParameterType::Bool && found == ParameterType::Trigger))) {
        std::string what = name.empty() ? "hash " + std::to_string(hash) : std::string(name);
        Log::Warning("Animator on \"" + gameObject()->path() + "\": no " +
                     (type == ParameterType::Float  ? "float"
                      : type == ParameterType::Bool ? "bool"
                                                    : "trigger") +
                     " parameter " + what);
        return -1;
    }
    return index;
}

void Animator::SetFlag(int hash, ParameterType type, bool value, std::string_view name) {
    if (int i = Parameter(hash, type, name); i >= 0) flags_[i] = value;
}

bool Animator::GetFlag(int hash, std::string_view name) const {
    int i = Parameter(hash, ParameterType::Bool, name);
    return i >= 0 && flags_[i];
}

void Animator::SetNumber(int hash, float value, std::string_view name) {
    if (int i = Parameter(hash, ParameterType::Float, name); i >= 0) floats_[i] = value;
}

float Animator::GetNumber(int hash, std::string_view name) const {
    int i = Parameter(hash, ParameterType::Float, name);
    return i >= 0 ? floats_[i] : 0.0f;
}

// --- states -----------------------------------------------------------------

float Animator::Multiplier(const AnimatorState& state) const {
    // Read afresh on each step, so a parameter at 0 pauses the state and a negative one turns its
    // direction round.
    return state.speedParameter >= 0 ? floats_[state.speedParameter] : 1.0f;
}

AnimatorStateInfo Animator::InfoOf(int state) const {
    AnimatorStateInfo info;
    if (!active_ || state < 0) return info;
    const AnimatorState& s = active_->states[state];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = s.clip->length;
    info.loop = s.clip->loop;
    info.speed = s.speed;
    info.speedMultiplier = Multiplier(s);
    // There is one cursor, so only the current state has a time to report.
    if (state == state_) info.normalizedTime = static_cast<float>(cursor_.normalizedTime());
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    Sync();
    if (layer != 0) return {};
    return InfoOf(state_);
}

bool Animator::HasState(int layer, int stateHash) const {
    // Asks the controller field itself, not active_, so it needs no Sync first.
    return layer == 0 && controller && controller->FindState(stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayHash(Hash(stateName), layer, normalizedTime, stateName);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayHash(stateHash, layer, normalizedTime, {});
}

void Animator::PlayHash(int stateHash, int layer, float normalizedTime, std::string_view name) {
    if (!Ready()) return;
    int target = active_->FindState(stateHash);
    if (layer > 0 || layer < -1 || target < 0) {
        std::string what = name.empty() ? "hash " + std::to_string(stateHash) : std::string(name);
        Log::Warning("Animator on \"" + gameObject()->path() + "\": no state " + what +
                     " on layer " + std::to_string(layer));
        return;
    }
    // NaN counts as "no start time given", like kKeepTime.
    bool keep = std::isnan(normalizedTime) || normalizedTime == kKeepTime;
    // If the default state is still waiting for its entry callbacks, playing it goes on to Enter,
    // which calls them now.
    if (keep && target == state_ && !entryPending_) return;
    Enter(target, keep ? 0.0 : normalizedTime);
    // A callback run by Enter may have played another state, which has then been sampled by its
    // own call, or retired the component.
    if (state_ == target && !retired() && isActiveAndEnabled()) Sample();
}

void Animator::Enter(int state, double normalizedTime) {
    int old = entryPending_ ? -1 : state_;  // a state never entered is not left either
    // Must be taken before state_ and the cursor change, since InfoOf gives a time only for the
    // current state and the exit callbacks need the time at which it was left.
    AnimatorStateInfo oldInfo = InfoOf(state_);
    state_ = state;
    entryPending_ = false;
    cursor_.Start(active_->states[state].clip.get(), normalizedTime);
    // Kept after this call's own increase, so a difference later means that an exit callback
    // changed the state; the entry callbacks for this one are then skipped.
    uint64_t generation = ++generation_;
    if (old >= 0) {
        NotifyExit(old, oldInfo);
        if (generation != generation_ || retired()) return;
    }
    NotifyEnter(state);
}

void Animator::NotifyExit(int state, const AnimatorStateInfo& info) {
    int hash = active_->states[state].nameHash;
    std::vector<Behaviour> list = behaviours_;  // callbacks may add or remove behaviours
    uint64_t generation = generation_;
    for (const Behaviour& b : list) {
        if (b.stateHash != 0 && b.stateHash != hash) continue;
        // The owned flag tells an entry whose owner is gone from one added without an owner, which
        // is always called.
        if (b.owned && (!b.owner || !*b.owner)) continue;
        b.behaviour->OnStateExit(*this, info, 0);
        if (generation != generation_ || retired()) return;
    }
}

void Animator::NotifyEnter(int state) {
    int hash = active_->states[state].nameHash;
    // The copy also shares ownership, so a behaviour that removes itself stays alive during its
    // call, and one removed by an earlier callback is still called in this round.
    std::vector<Behaviour> list = behaviours_;
    uint64_t generation = generation_;
    for (const Behaviour& b : list) {
        if (b.stateHash != 0 && b.stateHash != hash) continue;
        if (b.owned && (!b.owner || !*b.owner)) continue;
        b.behaviour->OnStateEnter(*this, InfoOf(state), 0);
        // A callback that played another state has had its say; the rest would be stale.
        if (generation != generation_ || retired()) return;
    }
}

void Animator::AddBehaviour(std::string_view stateName,
                            std::shared_ptr<StateMachineBehaviour> behaviour,
                            const Tracked* owner) {
    if (!behaviour) return;
    Behaviour b;
    b.stateHash = stateName.empty() ? 0 : StringToHash(stateName);
    b.behaviour = std::move(behaviour);
    if (owner) {
        b.owner = owner->lifeToken();
        b.owned = true;
    }
    behaviours_.push_back(std::move(b));
}

void Animator::RemoveBehaviour(const StateMachineBehaviour* behaviour) {
    // Drops every entry for this behaviour, under whichever states it was added.
    std::erase_if(behaviours_, [&](const Behaviour& b) { return b.behaviour.get() == behaviour; });
}

// --- stepping ---------------------------------------------------------------

bool Animator::Holds(const AnimatorTransition& t, double before, double after) const {
    // All conditions must hold; an empty list passes, which leaves the decision to the exit time.
    for (const AnimatorCondition& c : t.conditions) {
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                ok = flags_[c.parameter];
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = !flags_[c.parameter];
                break;
            case AnimatorCondition::Mode::Greater:
                ok = floats_[c.parameter] > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = floats_[c.parameter] < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    // From 1 up the exit time is a total rather than a point in each loop: 2.5 holds once the
    // normalised time reaches 2.5, and goes on holding after that.
    if (!cursor_.clip()->loop || e >= 1) return after >= e;
    // A looping state leaves at that point of whichever loop it is in.
    return after > before && std::floor(after - e) > std::floor(before - e);
}

bool Animator::TakeTransition(double before, double after) {
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : active_->anyState) {
        // Transitions from any state go before the state's own, in list order. Those leading to
        // the current state are passed over, or a bool that stays set would restart it on every
        // step; a state's own transition may lead back to itself.
        if (t.to != state_ && Holds(t, before, after)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const AnimatorTransition& t : active_->states[state_].transitions) {
            if (Holds(t, before, after)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return false;
    // Only the triggers this transition names are used up; others stay set for later steps. They
    // are cleared before Enter, so a trigger set by a callback survives.
    for (const AnimatorCondition& c : taken->conditions) {
        if (active_->parameters[c.parameter].type == ParameterType::Trigger) {
            flags_[c.parameter] = false;
        }
    }
    Enter(taken->to, taken->offset);
    return true;
}

void Animator::Evaluate(float deltaTime) {
    if (!Ready()) return;
    uint64_t generation = generation_;
    auto unchanged = [&] { return generation == generation_ && !retired(); };
    if (entryPending_) {
        entryPending_ = false;
        NotifyEnter(state_);
        if (!unchanged()) return;
    }
    const AnimatorState& state = active_->states[state_];
    double seconds = static_cast<double>(deltaTime) * speed * state.speed * Multiplier(state);
    // Read before the move, because Holds needs both ends of the step to see an exit point being
    // crossed.
    double before = cursor_.normalizedTime();
    // A step of no time moves nothing and fires no events, but transitions are still tested below
    // and the values still written.
    if (seconds != 0 && std::isfinite(seconds)) {
        ClipBinding& binding = Binding(state_);
        bool whole = cursor_.Move(seconds, [&](size_t event) {
            binding.Fire(event);
            return unchanged();
        });
        // An event that changed the state or rebound has left things as it wanted them.
        if (!whole) return;
    }
    double after = cursor_.normalizedTime();
    // After a transition state_ and the cursor belong to the new state, so Sample writes its
    // values in this same step.
    if (TakeTransition(before, after) && retired()) return;
    Sample();
}

void Animator::Sample() {
    if (!active_ || state_ < 0) return;
    Binding(state_).Sample(cursor_.seconds());
}

}  // namespace pomki
