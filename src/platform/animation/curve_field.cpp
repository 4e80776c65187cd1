/*
 * Converts animation curves between YAML and their dumped form. Read accepts a bare list of keys
 * or a map with wrap modes, checks shape, names, numbers and order, and builds the curve only once
 * the keys have passed. Dump writes the list form where it can and the map form otherwise. The
 * checks rely on c.Fail not returning, since the code after them takes the input as valid.
 */
#include "platform/animation/curve_field.h"

#include "platform/core/registry.h"

#include <cmath>
#include <string>

#include "platform/animation/animation_yaml.h"

namespace pomki {

namespace {

const char* const kKeyShape =
    "a key: [time, value], [time, value, in, out] or {time, value, in, out}";

// NaN is refused everywhere; infinity passes only where the caller allows it, which is for
// tangents.
float Number(const YAML::Node& n, LoadContext& c, bool allowInfinite) {
    float f = codec::Scalar<float>(n, c, "a number");
    if (std::isnan(f) || (!allowInfinite && std::isinf(f))) c.Fail(n, "expected a finite number");
    return f;
}

Keyframe ReadKey(const YAML::Node& n, LoadContext& c) {
    Keyframe k;
    if (n.IsSequence()) {
        // Three numbers are refused, because tangents come as a pair or not at all.
        if (n.size() != 2 && n.size() != 4) c.Fail(n, std::string("expected ") + kKeyShape);
        k.time = Number(n[0], c, false);
        k.value = Number(n[1], c, false);
        if (n.size() == 4) {
            k.inTangent = Number(n[2], c, true);
            k.outTangent = Number(n[3], c, true);
        }
        return k;
    }
    if (!n.IsMap()) c.Fail(n, std::string("expected ") + kKeyShape);
    // Names are checked first, so a misspelt optional field is refused instead of being silently
    // ignored.
    for (const auto& kv : n) {
        std::string key = kv.first.Scalar();
        if (key != "time" && key != "value" && key != "in" && key != "out") {
            c.Fail(kv.first, "unknown key field \"" + key + "\" (time, value, in, out)");
        }
    }
    if (!n["time"] || !n["value"]) c.Fail(n, "a key needs time and value");
    k.time = Number(n["time"], c, false);
    k.value = Number(n["value"], c, false);
    // In the map form each tangent is optional by itself; a missing one keeps the Keyframe
    // default.
    if (n["in"]) k.inTangent = Number(n["in"], c, true);
    if (n["out"]) k.outTangent = Number(n["out"], c, true);
    return k;
}

WrapMode ReadWrap(const YAML::Node& n, LoadContext& c) {
    std::string s = codec::Scalar<std::string>(n, c, "Clamp, Loop or PingPong");
    if (s == "Clamp") return WrapMode::Clamp;
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    c.Fail(n, "expected Clamp, Loop or PingPong, found \"" + s + "\"");
}

const char* WrapName(WrapMode m) {
    switch (m) {
        case WrapMode::Clamp:
            return "Clamp";
        case WrapMode::Loop:
            return "Loop";
        case WrapMode::PingPong:
            return "PingPong";
    }
    // Reached only by a value outside the enum.
    return "Clamp";
}

}  // namespace

void FieldCodec<AnimationCurve>::Read(const YAML::Node& n, AnimationCurve& v, LoadContext& c) {
    // The target is reset first, so a null node yields a default curve and not the previous one.
    v = AnimationCurve();
    if (n.IsNull()) return;
    // Assigning one YAML::Node to another rewrites the node it refers to, so the
    // keys are picked once.
    const YAML::Node keys = n.IsMap() ? n["keys"] : n;
    WrapMode pre = WrapMode::Clamp;
    WrapMode post = WrapMode::Clamp;
    if (n.IsMap()) {
        for (const auto& kv : n) {
            std::string key = kv.first.Scalar();
            if (key != "keys" && key != "preWrapMode" && key != "postWrapMode") {
                c.Fail(kv.first,
                       "unknown curve key \"" + key + "\" (keys, preWrapMode, postWrapMode)");
            }
        }
        // Tested before the list check, so a map without keys is reported at the map itself.
        if (!keys) c.Fail(n, "a curve needs keys");
        if (n["preWrapMode"]) pre = ReadWrap(n["preWrapMode"], c);
        if (n["postWrapMode"]) post = ReadWrap(n["postWrapMode"], c);
    }
    if (!keys.IsSequence()) c.Fail(keys, "expected a curve: a list of keys");
    std::vector<Keyframe> list;
    for (const YAML::Node& item : keys) {
        Keyframe k = ReadKey(item, c);
        // Equal times are refused too: with keys at 0, 0.5 and 0.5 the third one fails. The first
        // key may have any finite time.
        if (!list.empty() && k.time <= list.back().time) {
            c.Fail(item, "keys must be in increasing time: " + animyaml::Number(k.time) +
                             " after " + animyaml::Number(list.back().time));
        }
        list.push_back(k);
    }
    // The wrap modes are set after this assignment because it replaces the whole curve.
    v = AnimationCurve(std::move(list));
    v.preWrapMode = pre;
    v.postWrapMode = post;
}

Json FieldCodec<AnimationCurve>::Dump(const AnimationCurve& v) {
    Json keys = Json::Array();
    for (const Keyframe& k : v.keys()) {
        // All four numbers are written, so a key read as [time, value] is dumped with its tangents
        // as well.
        keys.Push(
            codec::FloatArray(std::vector<float>{k.time, k.value, k.inTangent, k.outTangent}));
    }
    // Clamp on both sides is what Read assumes for a bare list, so nothing is lost by leaving the
    // modes out.
    if (v.preWrapMode == WrapMode::Clamp && v.postWrapMode == WrapMode::Clamp) return keys;
    Json out = Json::Object();
    out.Set("keys", std::move(keys));
    out.Set("preWrapMode", Json::String(WrapName(v.preWrapMode)));
    out.Set("postWrapMode", Json::String(WrapName(v.postWrapMode)));
    return out;
}

}  // namespace pomki
