/*
 * Turns a YAML node into an AnimationClip, checking names and values as it reads. Parse reads the
 * curves, then the events, and from both works out the length before it sorts the events by time.
 * ReadCurve leaves the choice of channel to ReadProperty, which looks component fields up in the
 * Registry, as ReadEvent does with methods, so the component classes must be registered before a
 * clip is read. Errors go to LoadContext::Fail with the node they concern, and the code after such
 * a call relies on it not returning.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/animation/animation_yaml.h"
#include "platform/animation/curve_field.h"
#include "platform/core/registry.h"

namespace pomki {

namespace {

using animyaml::CheckKeys;

std::string ClipText(const YAML::Node& n, LoadContext& c, const char* expected) {
    return animyaml::OptionalText(n, c, expected);
}

// Gives -1 for anything but a single lower-case axis letter, which ReadProperty takes as a bad
// property.
int Axis(std::string_view s) {
    if (s == "x") return 0;
    if (s == "y") return 1;
    if (s == "z") return 2;
    return -1;
}

// The component class of a curve or event, which must be registered.
const ClassInfo& ClassOf(const YAML::Node& n, const std::string& type, LoadContext& c) {
    const ClassInfo* info = Registry::Find(type);
    if (!info) c.Fail(n, "unknown component type \"" + type + "\"");
    return *info;
}

// Expects curve.type and curve.property to be filled in already; `item` serves to place the error
// messages. An empty type means a property of the object itself, any other type a component's.
void ReadProperty(const YAML::Node& item, ClipCurve& curve, LoadContext& c) {
    const YAML::Node at = item["property"];
    const std::string& p = curve.property;
    if (curve.type.empty()) {
        // "position.x" splits into head "position" and axis 0. A bare "position" has no dot, so
        // its axis is -1 and it is refused.
        size_t dot = p.find('.');
        std::string head = p.substr(0, dot);
        int axis = dot == std::string::npos ? -1 : Axis(std::string_view(p).substr(dot + 1));
        if (p == "active") {
            curve.channel = ClipChannel::Active;
        } else if ((head == "position" || head == "rotation" || head == "scale") && axis >= 0) {
            curve.channel = head == "position"   ? ClipChannel::Position
                            : head == "rotation" ? ClipChannel::Rotation
                                                 : ClipChannel::Scale;
            curve.axis = axis;
        } else {
            c.Fail(at, "unknown object property \"" + p +
                           "\" (position.x/y/z, rotation.x/y/z, scale.x/y/z, active; a "
                           "component's fields need its type)");
        }
        return;
    }
    const ClassInfo& info = ClassOf(item["type"], curve.type, c);
    // Taken before the field lookup, so a registered field named "enabled" can't be driven as a
    // field.
    if (p == "enabled") {
        curve.channel = ClipChannel::Enabled;
        return;
    }
    // Split at the first dot: "color.a" gives field "color" and part "a", while a plain float
    // field has an empty part.
    size_t dot = p.find('.');
    curve.field = p.substr(0, dot);
    curve.part = dot == std::string::npos ? std::string() : p.substr(dot + 1);
    const FieldInfo* field = info.FindField(curve.field);
    if (!field) c.Fail(at, curve.type + " has no field \"" + curve.field + "\"");
    if (!field->floatPart) {
        c.Fail(at, curve.type + "." + curve.field + " holds no floats an animation can drive");
    }
    // Tries the part now, so a missing or unknown one is reported at load and not during playback.
    if (!field->floatPart(curve.part)) {
        c.Fail(at,
               curve.type + "." + curve.field +
                   (curve.part.empty() ? " needs a part (\"" + curve.field + ".x\", \".a\", ...)"
                                       : " has no part \"" + curve.part + "\""));
    }
    curve.channel = ClipChannel::Field;
}

// Flags switch at their keys rather than blending between them.
AnimationCurve Stepped(const AnimationCurve& curve) {
    // With keys 0 at 0 s and 1 at 1 s, the flag stays 0 until 1 s instead of passing 0.5 halfway.
    // The wrap modes are copied over because the new curve is built from the keys alone.
    std::vector<Keyframe> keys = curve.keys();
    for (Keyframe& k : keys) k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
    AnimationCurve out(std::move(keys));
    out.preWrapMode = curve.preWrapMode;
    out.postWrapMode = curve.postWrapMode;
    return out;
}

ClipCurve ReadCurve(const YAML::Node& item, LoadContext& c) {
    CheckKeys(item, c, {"path", "type", "property", "keys"},
              "a curve {path, type, property, keys}");
    if (!item["property"] || !item["keys"]) c.Fail(item, "a curve needs property and keys");
    ClipCurve curve;
    curve.path = ClipText(item["path"], c, "an object path");
    curve.type = ClipText(item["type"], c, "a component type");
    curve.property = ClipText(item["property"], c, "a property name");
    ReadProperty(item, curve, c);
    FieldCodec<AnimationCurve>::Read(item["keys"], curve.curve, c);
    // Parse takes the last key of each curve to find the clip's length, so an empty curve must not
    // get past here.
    if (curve.curve.length() == 0) c.Fail(item["keys"], "a curve needs at least one key");
    if (curve.channel == ClipChannel::Active || curve.channel == ClipChannel::Enabled) {
        curve.curve = Stepped(curve.curve);
    }
    return curve;
}

ClipEvent ReadEvent(const YAML::Node& item, LoadContext& c) {
    CheckKeys(item, c, {"time", "path", "type", "method", "arg"},
              "an event {time, path, type, method, arg}");
    if (!item["time"] || !item["type"] || !item["method"]) {
        c.Fail(item, "an event needs time, type and method");
    }
    ClipEvent e;
    e.time = codec::Scalar<float>(item["time"], c, "a time in seconds");
    // NaN is not below 0, so it needs the isfinite test; let through, it would also break the
    // ordering that the sort in Parse depends on.
    if (!std::isfinite(e.time) || e.time < 0) c.Fail(item["time"], "an event time is 0 or more");
    e.path = ClipText(item["path"], c, "an object path");
    e.type = ClipText(item["type"], c, "a component type");
    e.method = ClipText(item["method"], c, "an operation name");
    // Bool is the argument of SetActive, the one GameObject operation, which has no MethodInfo and
    // leaves e.info null. For a component the method's own kind replaces it.
    ArgKind kind = ArgKind::Bool;
    if (e.type == "GameObject") {
        if (e.method != "SetActive") {
            c.Fail(item["method"], "GameObject has no operation \"" + e.method + "\"");
        }
    } else {
        const ClassInfo& info = ClassOf(item["type"], e.type, c);
        e.info = info.FindMethod(e.method);
        if (!e.info) c.Fail(item["method"], e.type + " has no operation \"" + e.method + "\"");
        kind = e.info->arg;
    }
    const YAML::Node arg = item["arg"];
    // Checked both ways: a missing argument and a superfluous one are errors alike.
    if (kind != ArgKind::None && !arg) {
        c.Fail(item, e.type + "." + e.method + " needs an argument (" + ArgKindName(kind) + ")");
    }
    if (kind == ArgKind::None && arg) c.Fail(arg, e.type + "." + e.method + " takes no argument");
    if (arg) e.argument = codec::ReadArgument(arg, kind, c);
    return e;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::FromYaml(const YAML::Node& node,
                                                             LoadContext& ctx) {
    // The directory and extension are dropped, so "animations/Open.yaml" gives "Open"; a "name"
    // key in the file takes precedence over it.
    return Parse(node, ctx, std::filesystem::path(ctx.file()).stem().string());
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const YAML::Node& node, LoadContext& c,
                                                          std::string name) {
    CheckKeys(node, c, {"name", "length", "loop", "curves", "events"},
              "a clip {length, loop, curves, events}");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = node["name"] ? ClipText(node["name"], c, "a clip name") : std::move(name);
    if (node["loop"]) clip->loop = codec::Scalar<bool>(node["loop"], c, "true or false");
    if (const YAML::Node list = node["curves"]; list && !list.IsNull()) {
        if (!list.IsSequence()) c.Fail(list, "expected a list of curves");
        for (const YAML::Node& item : list) clip->curves.push_back(ReadCurve(item, c));
    }
    if (const YAML::Node list = node["events"]; list && !list.IsNull()) {
        if (!list.IsSequence()) c.Fail(list, "expected a list of events");
        for (const YAML::Node& item : list) clip->events.push_back(ReadEvent(item, c));
    }
    // Starting from 0 gives a clip without curves and events a length of 0. With a last key at 1
    // and an event at 1.5 the length is 1.5.
    float last = 0;
    for (const ClipCurve& curve : clip->curves)
        last = std::max(last, curve.curve.keys().back().time);
    for (const ClipEvent& e : clip->events) last = std::max(last, e.time);
    clip->length = last;
    if (const YAML::Node n = node["length"]) {
        clip->length = codec::Scalar<float>(n, c, "a length in seconds");
        if (!std::isfinite(clip->length) || clip->length < 0) c.Fail(n, "a length is 0 or more");
        // Walks the YAML again rather than clip->events so the error can point at the event's own
        // node. With length 1, an event at 1 passes and one at 1.5 fails; keys beyond the length
        // are allowed.
        for (const YAML::Node& item : node["events"] ? node["events"] : YAML::Node()) {
            if (item["time"].as<float>() > clip->length) {
                c.Fail(item["time"], "the event is after the end of the clip");
            }
        }
    }
    // Stable, so events at the same time keep the order they were written in.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace pomki
