#pragma once

// Readers and printers of the engine's field types (included by registry.h).
// Each codec reads a YAML node into a value, failing with the node's position,
// and prints the value as JSON for the state dump.

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/json.h"
#include "platform/content/load_context.h"
#include "platform/core/event_list.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/plain_number.h"

namespace pomki {

namespace codec {
// A scalar read as T, or a failure naming what was expected. Numbers in
// content are finite: NaN or infinity anywhere would spread through sizes,
// positions and physics, so the file is refused at the number instead.
template <class T>
T Scalar(const YAML::Node& node, LoadContext& ctx, const char* expected) {
    if (!node.IsScalar()) ctx.Fail(node, std::string("expected ") + expected);
    T value{};
    bool plain = false;
    if constexpr (kPlainNumberType<T>) plain = ReadPlainNumber(node.Scalar(), value);
    if (!plain) {
        try {
            value = node.as<T>();
        } catch (const YAML::Exception&) {
            ctx.Fail(node,
                     std::string("expected ") + expected + ", found \"" + node.Scalar() + "\"");
        }
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            ctx.Fail(node, "expected a finite number, found \"" + node.Scalar() + "\"");
        }
    }
    return value;
}
// The one place infinity is a value: a curve key's tangent (a step). NaN is still refused.
float NumberOrInfinity(const YAML::Node& node, LoadContext& ctx, const char* expected);
// Fails at the first number under `node` outside [min, max], naming the field and the range.
void RefuseOutside(const YAML::Node& node, LoadContext& ctx, const std::string& field, double min,
                   double max);
std::vector<float> Floats(const YAML::Node& node, LoadContext& ctx, size_t min, size_t max,
                          const char* expected);
Json FloatArray(std::span<const float> values);
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static void Read(const YAML::Node& n, bool& v, LoadContext& c) {
        v = codec::Scalar<bool>(n, c, "true or false");
    }
    static Json Dump(bool v) { return Json::Bool(v); }
};

template <>
struct FieldCodec<int> {
    static void Read(const YAML::Node& n, int& v, LoadContext& c) {
        v = codec::Scalar<int>(n, c, "an integer");
    }
    static Json Dump(int v) { return Json::Int(v); }
};

template <>
struct FieldCodec<int64_t> {
    static void Read(const YAML::Node& n, int64_t& v, LoadContext& c) {
        v = codec::Scalar<int64_t>(n, c, "an integer");
    }
    static Json Dump(int64_t v) { return Json::Int(v); }
};

template <>
struct FieldCodec<float> {
    static void Read(const YAML::Node& n, float& v, LoadContext& c) {
        v = codec::Scalar<float>(n, c, "a number");
    }
    static Json Dump(float v) { return Json::Float(v); }
};

template <>
struct FieldCodec<double> {
    static void Read(const YAML::Node& n, double& v, LoadContext& c) {
        v = codec::Scalar<double>(n, c, "a number");
    }
    static Json Dump(double v) { return Json::Double(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const YAML::Node& n, std::string& v, LoadContext& c) {
        if (n.IsNull()) {
            v.clear();
            return;
        }
        v = codec::Scalar<std::string>(n, c, "a text");
    }
    static Json Dump(const std::string& v) { return Json::String(v); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Read(const YAML::Node& n, E& v, LoadContext& c) {
        if constexpr (requires { EnumNames<E>::values; }) {
            if (n.IsScalar()) {
                for (const auto& [name, value] : EnumNames<E>::values) {
                    if (n.Scalar() == name) {
                        v = value;
                        return;
                    }
                }
            }
        }
        v = static_cast<E>(codec::Scalar<int64_t>(n, c, "an enumeration value"));
    }
    static Json Dump(E v) { return Json::Int(static_cast<int64_t>(static_cast<U>(v))); }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const YAML::Node& n, Vector2& v, LoadContext& c) {
        auto f = codec::Floats(n, c, 2, 2, "[x, y]");
        v = {f[0], f[1]};
    }
    static Json Dump(Vector2 v) { return codec::FloatArray(std::vector<float>{v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const YAML::Node& n, Vector3& v, LoadContext& c) {
        auto f = codec::Floats(n, c, 2, 3, "[x, y] or [x, y, z]");
        v = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
    }
    static Json Dump(Vector3 v) { return codec::FloatArray(std::vector<float>{v.x, v.y, v.z}); }
};

// [r, g, b], [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const YAML::Node& n, Color& v, LoadContext& c);
    static Json Dump(Color v) { return codec::FloatArray(std::vector<float>{v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const YAML::Node& n, std::vector<T>& v, LoadContext& c) {
        if (n.IsNull()) {
            v.clear();
            return;
        }
        if (!n.IsSequence()) c.Fail(n, "expected a list");
        // References resolve later into the elements, so the vector must not move.
        v.clear();
        v.resize(n.size());
        for (size_t i = 0; i < n.size(); ++i) FieldCodec<T>::Read(n[i], v[i], c);
    }
    static Json Dump(const std::vector<T>& v) {
        Json a = Json::Array();
        for (const T& item : v) a.Push(FieldCodec<T>::Dump(item));
        return a;
    }
};

// A reference to an object by path (null or "" for none).
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const YAML::Node& n, Ref<GameObject>& v, LoadContext& c);
    static Json Dump(const Ref<GameObject>& v);
};

namespace codec {
// Defers resolving `path` to an object; calls `found` with it.
void ReadObjectPath(const YAML::Node& n, LoadContext& c,
                    std::function<void(GameObject*, const YAML::Mark&, LoadContext&)> found);
Json ObjectPath(const GameObject* object);
// As ReadObjectPath, for "PATH" or "PATH#N": the object and the index N (0 without one).
void ReadComponentPath(
    const YAML::Node& n, LoadContext& c,
    std::function<void(GameObject*, size_t, const YAML::Mark&, LoadContext&)> found);
// "PATH", or "PATH#N" for an index past 0.
Json ComponentPath(const GameObject* object, size_t index);
// The argument of a scene-callable operation taking `kind` (event lists, animation events).
Argument ReadArgument(const YAML::Node& n, ArgKind kind, LoadContext& c);
}  // namespace codec

// A reference to a component: the path of its object; the component is the
// first of the field's type on it, or with "#N" after the path the N-th from
// 0 (an object with two wheel joints: "Chassis#1" is the second).
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const YAML::Node& n, Ref<C>& v, LoadContext& c) {
        v.reset();
        Ref<C>* slot = &v;
        codec::ReadComponentPath(
            n, c, [slot](GameObject* object, size_t index, const YAML::Mark& at, LoadContext& ctx) {
                std::vector<C*> all = object->GetComponents<C>();
                if (index >= all.size()) {
                    ctx.Fail(at,
                             "object \"" + object->path() + "\" has " +
                                 (all.empty() ? std::string("no component")
                                              : "no component number " + std::to_string(index)) +
                                 " of the field's type");
                }
                *slot = all[index];
            });
    }
    static Json Dump(const Ref<C>& v) {
        if (!v) return codec::ObjectPath(nullptr);
        std::vector<C*> all = v->gameObject()->template GetComponents<C>();
        size_t index = 0;
        while (index < all.size() && all[index] != v.get()) ++index;
        return codec::ComponentPath(v->gameObject(), index < all.size() ? index : 0);
    }
};

// - {target: PATH, type: TYPE, method: NAME, arg: VALUE}
template <>
struct FieldCodec<EventList> {
    static void Read(const YAML::Node& n, EventList& v, LoadContext& c);
    static Json Dump(const EventList& v);
};

namespace codec {
// The calls of an event list invoked with a value of kind `passed`: a call to
// an operation taking that kind may leave out `arg` and then gets the value.
void ReadEventList(const YAML::Node& n, EventList& v, LoadContext& c, ArgKind passed);
}  // namespace codec

template <class T>
struct FieldCodec<ValueEventList<T>> {
    static void Read(const YAML::Node& n, ValueEventList<T>& v, LoadContext& c) {
        codec::ReadEventList(n, v.calls(), c, ArgKindOf<T>());
    }
    static Json Dump(const ValueEventList<T>& v) { return FieldCodec<EventList>::Dump(v.calls()); }
};

// The floats animation clips may write inside a field (see FloatParts in
// registry.h): a float itself (""), a colour's "r" "g" "b" "a", a vector's
// "x" "y" ("z"), an item of a list of floats by index ("3").
template <>
struct FloatParts<float> {
    static bool Has(std::string_view part) { return part.empty(); }
    template <class V>
    static auto Find(V& v, std::string_view part) -> decltype(&v) {
        return part.empty() ? &v : nullptr;
    }
};

template <>
struct FloatParts<Color> {
    static bool Has(std::string_view part) {
        return part == "r" || part == "g" || part == "b" || part == "a";
    }
    template <class V>
    static auto Find(V& v, std::string_view part) -> decltype(&v.r) {
        if (part == "r") return &v.r;
        if (part == "g") return &v.g;
        if (part == "b") return &v.b;
        if (part == "a") return &v.a;
        return nullptr;
    }
};

template <>
struct FloatParts<Vector2> {
    static bool Has(std::string_view part) { return part == "x" || part == "y"; }
    template <class V>
    static auto Find(V& v, std::string_view part) -> decltype(&v.x) {
        if (part == "x") return &v.x;
        if (part == "y") return &v.y;
        return nullptr;
    }
};

template <>
struct FloatParts<Vector3> {
    static bool Has(std::string_view part) { return part == "x" || part == "y" || part == "z"; }
    template <class V>
    static auto Find(V& v, std::string_view part) -> decltype(&v.x) {
        if (part == "x") return &v.x;
        if (part == "y") return &v.y;
        if (part == "z") return &v.z;
        return nullptr;
    }
};

template <>
struct FloatParts<std::vector<float>> {
    static bool Index(std::string_view part, size_t& index) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
        return !part.empty() && ec == std::errc() && end == part.data() + part.size();
    }
    static bool Has(std::string_view part) {
        size_t index;
        return Index(part, index);
    }
    template <class V>
    static auto Find(V& v, std::string_view part) -> decltype(v.data()) {
        size_t index;
        if (!Index(part, index) || index >= v.size()) return nullptr;
        return v.data() + index;
    }
};

}  // namespace pomki
