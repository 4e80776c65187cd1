/*
 * Reads a state machine from YAML into an AnimatorController, and finds states and parameters in
 * it by hash. Parse works in a fixed order: parameters first, since conditions and speed
 * parameters look them up, then states and transitions, and last the transitions' targets, which
 * may name states further down. Names become indices here, which Animator then uses without
 * checking, so mistakes have to be caught while loading.
 */
#include "platform/animation/animator_controller.h"

#include <cmath>
#include <filesystem>

#include "platform/animation/animation_yaml.h"
#include "platform/animation/state_hash.h"
#include "platform/core/registry.h"

namespace pomki {

namespace {

using animyaml::CheckKeys;

// The clip of a state without one: nothing to drive, one second to last, so
// exit times still come round.
AnimationClipPtr EmptyClip() {
    // Built on first use and shared by all states without a clip.
    static const AnimationClipPtr empty = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 1;
        return clip;
    }();
    return empty;
}

float Finite(const YAML::Node& n, LoadContext& c, const char* expected) {
    float f = codec::Scalar<float>(n, c, expected);
    // Infinity and NaN are refused; a NaN threshold, for example, would make both greater and less
    // false for good.
    if (!std::isfinite(f)) c.Fail(n, std::string("expected ") + expected);
    return f;
}

void ReadParameters(const YAML::Node& n, AnimatorController& ctl, LoadContext& c) {
    if (!n || n.IsNull()) return;
    if (!n.IsMap())
        c.Fail(n, "expected parameters {NAME: trigger, NAME: true/false, NAME: number}");
    for (const auto& kv : n) {
        AnimatorParameter p;
        p.name = codec::Scalar<std::string>(kv.first, c, "a parameter name");
        p.hash = StringToHash(p.name);
        // The test is by hash, so two different names with the same hash are refused too, as a
        // lookup could not tell them apart.
        if (ctl.FindParameter(p.hash) >= 0) c.Fail(kv.first, "parameter \"" + p.name + "\" twice");
        const YAML::Node& v = kv.second;
        // A list or map leaves the text empty and so reaches the number branch, where reading it
        // as a scalar reports the error.
        std::string text = v.IsScalar() ? v.Scalar() : std::string();
        if (text == "trigger") {
            p.type = ParameterType::Trigger;
        } else if (text == "true" || text == "false") {
            p.type = ParameterType::Bool;
            p.defaultBool = text == "true";
        } else {
            p.type = ParameterType::Float;
            p.defaultFloat = Finite(v, c, "trigger, true, false or a number");
        }
        ctl.parameters.push_back(std::move(p));
    }
}

int Parameter(const YAML::Node& n, const AnimatorController& ctl, ParameterType type,
              const char* kind, LoadContext& c) {
    std::string name = codec::Scalar<std::string>(n, c, "a parameter name");
    int index = ctl.FindParameter(StringToHash(name));
    // The code below relies on Fail not returning, since it uses index at once.
    if (index < 0) c.Fail(n, "no parameter \"" + name + "\"");
    // Stricter than the lookup in Animator: a trigger does not pass as a bool here.
    if (ctl.parameters[index].type != type) c.Fail(n, "\"" + name + "\" is not a " + kind);
    return index;
}

AnimatorCondition ReadCondition(const YAML::Node& n, const AnimatorController& ctl,
                                LoadContext& c) {
    CheckKeys(n, c, {"trigger", "bool", "is", "float", "greater", "less"},
              "a condition {trigger: T}, {bool: B, is: true} or {float: F, greater/less: X}");
    AnimatorCondition cond;
    if (n["trigger"]) {
        // Counting the entries refuses every other key at once, even those CheckKeys lets through.
        if (n.size() != 1) c.Fail(n, "a trigger condition names only the trigger");
        cond.parameter = Parameter(n["trigger"], ctl, ParameterType::Trigger, "trigger", c);
        cond.mode = AnimatorCondition::Mode::If;
    } else if (n["bool"]) {
        if (n["float"] || n["greater"] || n["less"]) c.Fail(n, "a bool condition takes is: only");
        cond.parameter = Parameter(n["bool"], ctl, ParameterType::Bool, "bool", c);
        // Without is: the condition wants true, so {bool: B} means the same as {bool: B, is:
        // true}.
        bool is = !n["is"] || codec::Scalar<bool>(n["is"], c, "true or false");
        cond.mode = is ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot;
    } else if (n["float"]) {
        // Exactly one bound is allowed: {float: F, greater: 1} passes, while giving both bounds or
        // neither fails.
        if (n["is"] || (n["greater"] && n["less"]) || (!n["greater"] && !n["less"])) {
            c.Fail(n, "a float condition takes one of greater: or less:");
        }
        cond.parameter = Parameter(n["float"], ctl, ParameterType::Float, "float", c);
        bool greater = static_cast<bool>(n["greater"]);
        cond.mode = greater ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
        cond.threshold = Finite(greater ? n["greater"] : n["less"], c, "a number");
    } else {
        c.Fail(n, "a condition names a trigger, bool or float");
    }
    return cond;
}

// Reads the transition but its destination, which is resolved once every state is known.
AnimatorTransition ReadTransition(const YAML::Node& n, const AnimatorController& ctl,
                                  LoadContext& c) {
    CheckKeys(n, c, {"to", "conditions", "exitTime", "offset"},
              "a transition {to, conditions, exitTime, offset}");
    if (!n["to"]) c.Fail(n, "a transition needs to:");
    AnimatorTransition t;
    if (const YAML::Node list = n["conditions"]; list && !list.IsNull()) {
        if (!list.IsSequence()) c.Fail(list, "expected a list of conditions");
        for (const YAML::Node& item : list) t.conditions.push_back(ReadCondition(item, ctl, c));
    }
    if (const YAML::Node e = n["exitTime"]) {
        t.hasExitTime = true;
        t.exitTime = Finite(e, c, "a normalised time");
        if (t.exitTime < 0) c.Fail(e, "an exit time is 0 or more");
    }
    // With neither, Holds would be true on every step and the state would be left as soon as it
    // was entered.
    if (t.conditions.empty() && !t.hasExitTime) {
        c.Fail(n, "a transition needs conditions or an exit time");
    }
    if (const YAML::Node o = n["offset"]) t.offset = Finite(o, c, "a normalised time");
    return t;
}

void ReadTransitions(const YAML::Node& n, std::vector<AnimatorTransition>& out,
                     const AnimatorController& ctl, LoadContext& c) {
    if (!n || n.IsNull()) return;
    if (!n.IsSequence()) c.Fail(n, "expected a list of transitions");
    for (const YAML::Node& item : n) out.push_back(ReadTransition(item, ctl, c));
}

void ResolveTargets(const YAML::Node& n, std::vector<AnimatorTransition>& out,
                    const AnimatorController& ctl, LoadContext& c) {
    if (!n || n.IsNull()) return;
    // ReadTransitions added one entry for each list item in order, so n[i] and out[i] are the same
    // transition.
    for (size_t i = 0; i < out.size(); ++i) {
        const YAML::Node to = n[i]["to"];
        std::string name = codec::Scalar<std::string>(to, c, "a state name");
        out[i].to = ctl.FindState(StringToHash(name));
        if (out[i].to < 0) c.Fail(to, "no state \"" + name + "\"");
    }
}

AnimatorState ReadState(const YAML::Node& n, AnimatorController& ctl, LoadContext& c) {
    CheckKeys(n, c, {"name", "clip", "speed", "speedParameter", "transitions"},
              "a state {name, clip, speed, speedParameter, transitions}");
    if (!n["name"]) c.Fail(n, "a state needs a name");
    AnimatorState s;
    s.name = codec::Scalar<std::string>(n["name"], c, "a state name");
    if (s.name.empty()) c.Fail(n["name"], "a state needs a name");
    s.nameHash = StringToHash(s.name);
    // Both forms are stored, so a state named Run is found as "Run" and as "Base Layer.Run".
    s.fullPathHash = StringToHash("Base Layer." + s.name);
    // This state is not in the controller yet, so a match can only be an earlier one.
    if (ctl.FindState(s.nameHash) >= 0) c.Fail(n["name"], "state \"" + s.name + "\" twice");
    s.clip = animyaml::ReadClip(n["clip"], c);
    // A state's clip is therefore never null, which Animator counts on when it reads length and
    // loop.
    if (!s.clip) s.clip = EmptyClip();
    if (n["speed"]) s.speed = Finite(n["speed"], c, "a speed");
    if (const YAML::Node p = n["speedParameter"]; p && !p.IsNull()) {
        s.speedParameter = Parameter(p, ctl, ParameterType::Float, "float", c);
    }
    ReadTransitions(n["transitions"], s.transitions, ctl, c);
    for (const AnimatorTransition& t : s.transitions) {
        // Exactly 1 is allowed, because Holds accepts a time equal to the exit time and such a
        // clip can reach its end.
        if (t.hasExitTime && !s.clip->loop && t.exitTime > 1) {
            c.Fail(n["transitions"],
                   "an exit time past 1 never comes in a clip that does not loop");
        }
    }
    return s;
}

}  // namespace

// Searches in list order and accepts the hash of the short name or of the full path; -1 means no
// match.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromYaml(const YAML::Node& node,
                                                                       LoadContext& ctx) {
    // A controller from a file is named after the file without its extension, unless it gives a
    // name itself.
    return Parse(node, ctx, std::filesystem::path(ctx.file()).stem().string());
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const YAML::Node& node,
                                                                    LoadContext& c,
                                                                    std::string name) {
    CheckKeys(node, c, {"name", "parameters", "default", "states", "any"},
              "a controller {parameters, default, states, any}");
    auto ctl = std::make_shared<AnimatorController>();
    // A name written as null still counts as given and leaves the name empty; the passed name is
    // used only when the key is absent.
    ctl->name = node["name"] ? animyaml::OptionalText(node["name"], c, "a name") : std::move(name);
    ReadParameters(node["parameters"], *ctl, c);
    const YAML::Node states = node["states"];
    // At least one state is required, since Animator starts by indexing the list with
    // defaultState.
    if (!states || !states.IsSequence() || states.size() == 0) {
        c.Fail(states ? states : node, "a controller needs a list of states");
    }
    // States are added one by one, so that ReadState can compare each with those before it.
    for (const YAML::Node& item : states) ctl->states.push_back(ReadState(item, *ctl, c));
    ReadTransitions(node["any"], ctl->anyState, *ctl, c);
    // Only now are all states known, so a transition may lead to a later state or back to its own.
    for (size_t i = 0; i < ctl->states.size(); ++i) {
        ResolveTargets(states[i]["transitions"], ctl->states[i].transitions, *ctl, c);
    }
    ResolveTargets(node["any"], ctl->anyState, *ctl, c);
    // Without this entry defaultState keeps its initial value.
    if (const YAML::Node d = node["default"]; d && !d.IsNull()) {
        std::string first = codec::Scalar<std::string>(d, c, "a state name");
        ctl->defaultState = ctl->FindState(StringToHash(first));
        if (ctl->defaultState < 0) c.Fail(d, "no state \"" + first + "\"");
    }
    return ctl;
}

}  // namespace pomki
