/*
 * Turns YAML nodes into field values and prints them back as JSON for the field types too long to
 * keep in the header. Plain values are checked and stored at once. References to objects and
 * components go in two steps: the path is read now, and a deferred function looks it up later and
 * writes into the field, so that field must stay at its address until then. Code after a failed
 * check relies on Fail not returning.
 */
#include "platform/core/registry.h"

#include <charconv>

#include "platform/content/content.h"
#include "platform/core/component.h"
#include "platform/core/operation_call.h"
#include "platform/core/plain_number.h"

namespace pomki {
namespace codec {

// Both bounds are inclusive, so callers may index up to `min` items unchecked. Items go through
// Scalar, which also refuses NaN and infinity.
std::vector<float> Floats(const YAML::Node& node, LoadContext& ctx, size_t min, size_t max,
                          const char* expected) {
    if (!node.IsSequence() || node.size() < min || node.size() > max) {
        ctx.Fail(node, std::string("expected ") + expected);
    }
    std::vector<float> out;
    for (const YAML::Node& item : node) out.push_back(Scalar<float>(item, ctx, "a number"));
    return out;
}

float NumberOrInfinity(const YAML::Node& node, LoadContext& ctx, const char* expected) {
    if (!node.IsScalar()) ctx.Fail(node, std::string("expected ") + expected);
    float value = 0;
    // Ordinary numbers take the short way. What it doesn't accept, such as ".inf", goes to
    // yaml-cpp, whose NaN is then refused below.
    if (ReadPlainNumber(node.Scalar(), value)) return value;
    try {
        value = node.as<float>();
    } catch (const YAML::Exception&) {
        ctx.Fail(node, std::string("expected ") + expected + ", found \"" + node.Scalar() + "\"");
    }
    if (std::isnan(value)) ctx.Fail(node, std::string("expected ") + expected + ", found NaN");
    return value;
}

// Descends into nested lists, so with a maximum of 1000 the list [1, 5000] fails at the 5000
// itself. Maps and text that isn't a number pass, as this checks ranges and not types.
void RefuseOutside(const YAML::Node& node, LoadContext& ctx, const std::string& field, double min,
                   double max) {
    if (node.IsSequence()) {
        for (const YAML::Node& item : node) RefuseOutside(item, ctx, field, min, max);
        return;
    }
    double v = 0;
    if (!node.IsScalar()) return;  // the codec says
    if (!ReadPlainNumber(node.Scalar(), v) && !YAML::convert<double>::decode(node, v)) return;
    // NaN fails both comparisons and so is refused as well.
    if (v >= min && v <= max) return;
    ctx.Fail(node, "\"" + field + "\" is " + node.Scalar() + ", outside " +
                       Json::Double(min).ToString() + " to " + Json::Double(max).ToString());
}

Json FloatArray(std::span<const float> values) {
    Json a = Json::Array();
    for (float f : values) a.Push(Json::Float(f));
    return a;
}

// For null or an empty path nothing is deferred and `found` is not called, so the caller must
// already have put the field in its "none" state. The context is captured by pointer and has to
// outlive the deferred function, while the path and position are copied.
void ReadObjectPath(const YAML::Node& n, LoadContext& c,
                    std::function<void(GameObject*, const YAML::Mark&, LoadContext&)> found) {
    if (n.IsNull()) return;
    std::string path = Scalar<std::string>(n, c, "an object path");
    if (path.empty()) return;
    YAML::Mark at = n.Mark();
    LoadContext* ctx = &c;
    c.Defer([ctx, path, at, found = std::move(found)] {
        GameObject* object = ctx->ResolvePath(path);
        if (!object) ctx->Fail(at, "no object at path \"" + path + "\"");
        found(object, at, *ctx);
    });
}

Json ObjectPath(const GameObject* object) {
    return object ? Json::String(object->path()) : Json::Null();
}

void ReadComponentPath(
    const YAML::Node& n, LoadContext& c,
    std::function<void(GameObject*, size_t, const YAML::Mark&, LoadContext&)> found) {
    if (n.IsNull()) return;
    std::string path = Scalar<std::string>(n, c, "an object path");
    size_t index = 0;
    // The last '#' splits off the index: "Chassis#1" gives path "Chassis" and index 1, and "A#b#0"
    // gives "A#b" and 0.
    if (size_t hash = path.rfind('#'); hash != std::string::npos) {
        std::string_view digits = std::string_view(path).substr(hash + 1);
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The digits must be present and used up entirely: "Chassis#", "Chassis#1x" and
        // "Chassis#-1" all fail here.
        if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size()) {
            c.Fail(n, "expected \"PATH\" or \"PATH#N\" with N a number from 0");
        }
        path.resize(hash);
    }
    // Tested after the index is cut off, so "#2" alone also means no reference.
    if (path.empty()) return;
    YAML::Mark at = n.Mark();
    LoadContext* ctx = &c;
    c.Defer([ctx, path, index, at, found = std::move(found)] {
        GameObject* object = ctx->ResolvePath(path);
        if (!object) {
            ctx->Fail(at, "no object at path \"" + path + "\"");
        }
        found(object, index, at, *ctx);
    });
}

Json ComponentPath(const GameObject* object, size_t index) {
    if (!object) return Json::Null();
    if (index == 0) return Json::String(object->path());
    return Json::String(object->path() + "#" + std::to_string(index));
}

}  // namespace codec

// Needs the whole text to be hexadecimal, as from_chars would otherwise accept the "1" of "1G".
// "80" is 128, giving 128 / 255, about 0.502. `out` is left alone on failure.
static bool ParseHex(std::string_view s, float& out) {
    unsigned v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    out = static_cast<float>(v) / 255.0f;
    return true;
}

void FieldCodec<Color>::Read(const YAML::Node& n, Color& v, LoadContext& c) {
    const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
    if (n.IsScalar()) {
        std::string s = n.Scalar();
        Color out;
        // The length is settled first, and the && chain below then skips the substr calls for
        // shorter text, where a start past the end would throw.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        std::string_view sv(s);
        ok = ok && ParseHex(sv.substr(1, 2), out.r) && ParseHex(sv.substr(3, 2), out.g) &&
             ParseHex(sv.substr(5, 2), out.b);
        if (ok && s.size() == 9) ok = ParseHex(sv.substr(7, 2), out.a);
        if (!ok) c.Fail(n, expected);
        // Assigned only once all digit pairs have parsed. "#FF8000" gives r 1, g about 0.502 and b
        // 0, with alpha as a new Color has it.
        v = out;
        return;
    }
    auto f = codec::Floats(n, c, 3, 4, expected);
    v = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

void FieldCodec<Ref<GameObject>>::Read(const YAML::Node& n, Ref<GameObject>& v, LoadContext& c) {
    // Cleared first because a null or empty path never reaches the lambda, which would leave an
    // earlier reference in place.
    v.reset();
    Ref<GameObject>* slot = &v;
    codec::ReadObjectPath(n, c,
                          [slot](GameObject* o, const YAML::Mark&, LoadContext&) { *slot = o; });
}

Json FieldCodec<Ref<GameObject>>::Dump(const Ref<GameObject>& v) {
    return codec::ObjectPath(v.get());
}

Argument codec::ReadArgument(const YAML::Node& n, ArgKind kind, LoadContext& c) {
    switch (kind) {
        case ArgKind::None:
            return {};
        case ArgKind::Bool:
            return codec::Scalar<bool>(n, c, "true or false");
        case ArgKind::Int:
            return codec::Scalar<int>(n, c, "an integer");
        case ArgKind::Float:
            return codec::Scalar<float>(n, c, "a number");
        case ArgKind::String:
            // A null node is taken as empty text, as for string fields, where the other kinds fail
            // on it.
            return n.IsNull() ? std::string() : codec::Scalar<std::string>(n, c, "a text");
    }
    return {};
}

void FieldCodec<EventList>::Read(const YAML::Node& n, EventList& v, LoadContext& c) {
    codec::ReadEventList(n, v, c, ArgKind::None);
}

// Each call is checked completely (keys, operation, argument) before it joins the list; only its
// target waits for the deferred step. Calls already in `v` are dropped.
void codec::ReadEventList(const YAML::Node& n, EventList& v, LoadContext& c, ArgKind passed) {
    v = EventList();
    if (n.IsNull()) return;
    if (!n.IsSequence()) c.Fail(n, "expected a list of calls {target, type, method, arg}");
    for (const YAML::Node& item : n) {
        if (!item.IsMap()) c.Fail(item, "expected a call {target, type, method, arg}");
        for (const auto& kv : item) {
            std::string key = kv.first.Scalar();
            if (key != "target" && key != "type" && key != "method" && key != "arg") {
                c.Fail(kv.first, "unknown key \"" + key + "\" in a call");
            }
        }
        EventList::Call call;
        if (!item["target"] || !item["type"] || !item["method"]) {
            c.Fail(item, "a call needs target, type and method");
        }
        call.target = codec::Scalar<std::string>(item["target"], c, "an object path");
        call.type = codec::Scalar<std::string>(item["type"], c, "a component type");
        call.method = codec::Scalar<std::string>(item["method"], c, "an operation name");

        ArgKind kind;
        // GameObject is not looked up in the registry: SetActive is its one operation here, and
        // `info` stays null because EventList::Invoke handles this type by name.
        if (call.type == "GameObject") {
            if (call.method != "SetActive") {
                c.Fail(item["method"], "GameObject has no operation \"" + call.method + "\"");
            }
            kind = ArgKind::Bool;
        } else {
            const ClassInfo* info = Registry::Find(call.type);
            if (!info) c.Fail(item["type"], "unknown component type \"" + call.type + "\"");
            const MethodInfo* m = info->FindMethod(call.method);
            if (!m) c.Fail(item["method"], call.type + " has no operation \"" + call.method + "\"");
            kind = m->arg;
            call.info = m;
        }
        const YAML::Node arg = item["arg"];
        // In a list passing a float, a call without `arg` to a Float operation takes the passed
        // value, while one to an Int operation fails below. A given `arg` wins over the passed
        // value.
        call.passValue = kind != ArgKind::None && kind == passed && !arg;
        if (kind != ArgKind::None && !arg && !call.passValue) {
            c.Fail(item, call.type + "." + call.method + " needs an argument (" +
                             ArgKindName(kind) + ")");
        }
        if (kind == ArgKind::None && arg) {
            c.Fail(arg, call.type + "." + call.method + " takes no argument");
        }
        if (arg) call.argument = codec::ReadArgument(arg, kind, c);
        // A scene this one may open next is parsed ahead.
        if (kind == ArgKind::String && c.content()) {
            // Null when the call takes the passed text, as its argument is then still empty.
            if (const auto* text = std::get_if<std::string>(&call.argument)) {
                c.content()->NoteSceneName(*text);
            }
        }

        v.AddCall(std::move(call));
        // The index is kept rather than a pointer to the call, since adding the following calls
        // may move the vector's storage.
        size_t index = v.calls().size() - 1;
        EventList* list = &v;
        YAML::Mark at = item["target"].Mark();
        // An empty target defers nothing; the call then stays without object or component, and
        // Invoke skips it.
        codec::ReadObjectPath(
            item["target"], c,
            [list, index, at](GameObject* object, const YAML::Mark&, LoadContext& ctx) {
                EventList::Call& call = list->call(index);
                call.object = object;
                // Calls on the object itself need no component. For others, a missing component
                // fails the load at the target's position instead of leaving a call that does
                // nothing.
                if (call.type == "GameObject") return;
                call.component = FindComponentByTypeName(*object, call.type);
                if (call.component) return;
                ctx.Fail(at, "object \"" + object->path() + "\" has no " + call.type);
            });
    }
}

Json FieldCodec<EventList>::Dump(const EventList& v) {
    Json a = Json::Array();
    for (const EventList::Call& call : v.calls()) {
        Json o = Json::Object();
        // Prints the path as authored, not the resolved object's, so the output is the same before
        // and after resolving.
        o.Set("target", Json::String(call.target));
        o.Set("type", Json::String(call.type));
        o.Set("method", Json::String(call.method));
        std::visit(
            [&](const auto& arg) {
                using A = std::decay_t<decltype(arg)>;
                // An empty argument matches no branch, so "arg" is left out for operations without
                // one and for calls that take the passed value.
                if constexpr (std::is_same_v<A, bool>)
                    o.Set("arg", Json::Bool(arg));
                else if constexpr (std::is_same_v<A, int>)
                    o.Set("arg", Json::Int(arg));
                else if constexpr (std::is_same_v<A, float>)
                    o.Set("arg", Json::Float(arg));
                else if constexpr (std::is_same_v<A, std::string>)
                    o.Set("arg", Json::String(arg));
            },
            call.argument);
        a.Push(std::move(o));
    }
    return a;
}

}  // namespace pomki
