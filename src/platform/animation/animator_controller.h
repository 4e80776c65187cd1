#pragma once

#include "platform/content/yaml_fwd.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/content/load_context.h"

namespace pomki {

enum class ParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

// One test of a transition: a trigger is set, a bool is true or false, a float
// is above or below a threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less };
    int parameter = 0;  // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

// Taken at once when every condition holds (and, with an exit time, once
// playback has reached that normalised time); the triggers it tests are used up.
struct AnimatorTransition {
    int to = 0;  // index into the controller's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float offset = 0;  // normalised time the destination starts at
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;       // StringToHash("Idle")
    int fullPathHash = 0;   // StringToHash("Base Layer.Idle")
    AnimationClipPtr clip;  // never null: a state without one plays an empty second
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying `speed`, or -1
    std::vector<AnimatorTransition> transitions;
};

// The state machine an Animator runs, one layer ("Base Layer"). Read from
// content/animations/controllers/NAME.yaml:
//
//   parameters: {Speed: 1.0, Running: false, Aseri: trigger}
//   default: Idle                # else the first state
//   states:
//     - name: Idle
//       clip: Idle               # animations/Idle.yaml, or a clip written out here
//       speed: 1
//       speedParameter: Speed
//       transitions:
//         - {to: Aseri, conditions: [{trigger: Aseri}]}
//     - name: Aseri
//       clip: Aseri
//       transitions:
//         - {to: Idle, exitTime: 1}
//   any:                         # transitions taken from every other state
//     - {to: Down, conditions: [{bool: Running, is: false}, {float: Speed, less: 0.1}]}
class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    // By short name hash or full path hash; -1 when there is none.
    int FindState(int hash) const;
    int FindParameter(int hash) const;

    static std::shared_ptr<const AnimatorController> FromYaml(const YAML::Node& node,
                                                              LoadContext& ctx);
    static std::shared_ptr<const AnimatorController> Parse(const YAML::Node& node, LoadContext& ctx,
                                                           std::string name);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace pomki
