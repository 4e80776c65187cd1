#pragma once

#include "platform/content/yaml_fwd.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/content/load_context.h"
#include "platform/core/argument.h"

namespace pomki {

struct MethodInfo;

// What one curve of a clip drives on its target object.
enum class ClipChannel {
    Position,  // local position, one axis
    Rotation,  // local Euler angle in degrees, one axis
    Scale,     // local scale, one axis
    Active,    // the object's own active flag (a step curve: above 0.5 is active)
    Enabled,   // a component's enabled switch (a step curve)
    Field,     // a float inside a registered field of a component
};

struct ClipCurve {
    std::string path;      // from the animated object ("" for itself)
    std::string type;      // component type, for Enabled and Field
    std::string property;  // as authored: "position.x", "color.a", "enabled"
    ClipChannel channel = ClipChannel::Position;
    int axis = 0;       // x, y, z for the transform channels
    std::string field;  // for Field: the field name ("color") ...
    std::string part;   // ... and the float inside it ("a"; "" for a float field)
    AnimationCurve curve;
};

// An operation called when playback crosses `time` (seconds into the clip).
struct ClipEvent {
    float time = 0;
    std::string path;  // from the animated object ("" for itself)
    std::string type;  // component type, or "GameObject" for SetActive
    std::string method;
    Argument argument;
    const MethodInfo* info = nullptr;  // null for GameObject.SetActive
};

// Authored animation: curves that drive transforms, active flags and float
// fields of an object and its descendants by path, and events that call
// scene-callable operations. Read from content/animations/NAME.yaml:
//
//   length: 1          # seconds; defaults to the last key or event
//   loop: false
//   curves:
//     - {path: Panel, type: Image, property: color.a, keys: [[0, 1, 0, 0], [1, 0, 0, 0]]}
//     - {property: scale.y, keys: [[0, 1], [0.5, 1.05], [1, 1]]}
//   events:
//     - {time: 0.5, type: Result_HeartGain, method: Heart1_Active}
//
// Types, fields, operations and their arguments are checked when the clip is
// read; paths are resolved against the animated object when it plays.
class AnimationClip {
  public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // in time order

    // A clip file (Content::Resource<AnimationClip>("animations/NAME")); named after the file.
    static std::shared_ptr<const AnimationClip> FromYaml(const YAML::Node& node, LoadContext& ctx);
    // A clip written out in place (inside a scene or a controller).
    static std::shared_ptr<const AnimationClip> Parse(const YAML::Node& node, LoadContext& ctx,
                                                      std::string name);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace pomki
