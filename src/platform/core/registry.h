#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/json.h"
#include "platform/content/load_context.h"
#include "platform/core/argument.h"
#include "platform/core/contact_hooks.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Component;

// Reads and writes one float inside a field (animation clips drive fields
// through it). Empty when the field has no such float.
struct FloatAccess {
    std::function<float(const Component&)> get;
    std::function<void(Component&, float)> set;
    explicit operator bool() const { return static_cast<bool>(set); }
};

// One authored field of a component class: how the scene loader reads it and
// how the state dump prints it.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const YAML::Node&, LoadContext&)> read;
    std::function<Json(const Component&)> dump;
    // Set for fields whose type has float parts (FloatParts<T>): the float
    // named `part` ("" for a float field, "a" of a colour, "x" of a vector).
    std::function<FloatAccess(std::string_view part)> floatPart;
};

// One scene-callable operation: event lists, buttons and animation events
// call it by name with its one optional argument.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Argument&)> call;
};

// Everything the engine knows about a component class, declared once next to
// the class (see POMKI_COMPONENT / POMKI_REGISTER) and read by the scene
// loader, event lists, animation events and the state dump.
class ClassInfo {
  public:
    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool creatable() const { return static_cast<bool>(create_); }
    std::unique_ptr<Component> Create() const;
    // Fields of the bases first, then the class's own, in declaration order.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // The contact and trigger hooks the class overrides (ContactHook bits).
    ContactHooks contactHooks() const { return contactHooks_; }

    template <class T>
    static ClassInfo Make(const char* name);

  private:
    template <class T>
    friend class ClassBuilder;
    std::string name_;
    const ClassInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    ContactHooks contactHooks_ = 0;
};

// All registered classes by name.
class Registry {
  public:
    static void Add(const ClassInfo* info);
    static const ClassInfo* Find(std::string_view name);
    static std::vector<const ClassInfo*> All();  // sorted by name
};

}  // namespace pomki

#include "platform/core/field_codec.h"

namespace pomki {

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class Owner, class M>
    ClassBuilder& Field(const char* name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const YAML::Node& node, LoadContext& ctx) {
            FieldCodec<M>::Read(node, static_cast<T&>(c).*member, ctx);
        };
        f.dump = [member](const Component& c) {
            return FieldCodec<M>::Dump(static_cast<const T&>(c).*member);
        };
        if constexpr (requires { FloatParts<M>::Has(std::string_view()); }) {
            f.floatPart = [member](std::string_view part) {
                return MemberPart<M>(member, std::string(part));
            };
        }
        Replace(info_.fields_, std::move(f));
        return *this;
    }

    // A field read and written through accessors (a property).
    template <class V>
    ClassBuilder& Property(const char* name, V (T::*get)() const, void (T::*set)(V)) {
        FieldInfo f;
        f.name = name;
        f.read = [get, set](Component& c, const YAML::Node& node, LoadContext& ctx) {
            std::decay_t<V> v = (static_cast<T&>(c).*get)();
            FieldCodec<std::decay_t<V>>::Read(node, v, ctx);
            (static_cast<T&>(c).*set)(v);
        };
        f.dump = [get](const Component& c) {
            return FieldCodec<std::decay_t<V>>::Dump((static_cast<const T&>(c).*get)());
        };
        if constexpr (requires { FloatParts<std::decay_t<V>>::Has(std::string_view()); }) {
            f.floatPart = [get, set](std::string_view part) {
                return PropertyPart<std::decay_t<V>>(get, set, std::string(part));
            };
        }
        Replace(info_.fields_, std::move(f));
        return *this;
    }

    // The numbers authored for the field declared last must lie within
    // [min, max] (every one of them, for a vector or a list): a size, radius
    // or width far past anything a screen shows would stall the renderer or
    // the physics, so the file is refused at the number, naming the range.
    ClassBuilder& Range(float min, float max) {
        for (FieldInfo& f : info_.fields_) {
            if (f.name != lastField_) continue;
            f.read = [read = std::move(f.read), name = f.name, min, max](
                         Component& c, const YAML::Node& node, LoadContext& ctx) {
                codec::RefuseOutside(node, ctx, name, min, max);
                read(c, node, ctx);
            };
        }
        return *this;
    }

    // A value the state dump shows but scenes cannot author (state kept elsewhere).
    template <class V>
    ClassBuilder& ReadOnly(const char* name, V (T::*get)() const) {
        FieldInfo f;
        f.name = name;
        f.read = [name](Component&, const YAML::Node& node, LoadContext& ctx) {
            ctx.Fail(node, std::string("\"") + name + "\" is read-only");
        };
        f.dump = [get](const Component& c) {
            return FieldCodec<std::decay_t<V>>::Dump((static_cast<const T&>(c).*get)());
        };
        Replace(info_.fields_, std::move(f));
        return *this;
    }

    template <class Owner>
    ClassBuilder& Method(const char* name, void (Owner::*fn)()) {
        return Add(name, ArgKind::None, [fn](T& t, const Argument&) { (t.*fn)(); });
    }
    template <class Owner>
    ClassBuilder& Method(const char* name, void (Owner::*fn)(bool)) {
        return Add(name, ArgKind::Bool,
                   [fn](T& t, const Argument& a) { (t.*fn)(std::get<bool>(a)); });
    }
    template <class Owner>
    ClassBuilder& Method(const char* name, void (Owner::*fn)(int)) {
        return Add(name, ArgKind::Int,
                   [fn](T& t, const Argument& a) { (t.*fn)(std::get<int>(a)); });
    }
    template <class Owner>
    ClassBuilder& Method(const char* name, void (Owner::*fn)(float)) {
        return Add(name, ArgKind::Float,
                   [fn](T& t, const Argument& a) { (t.*fn)(std::get<float>(a)); });
    }
    template <class Owner>
    ClassBuilder& Method(const char* name, void (Owner::*fn)(const std::string&)) {
        return Add(name, ArgKind::String,
                   [fn](T& t, const Argument& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    template <class Owner>
    ClassBuilder& Method(const char* name, void (Owner::*fn)(std::string)) {
        return Add(name, ArgKind::String,
                   [fn](T& t, const Argument& a) { (t.*fn)(std::get<std::string>(a)); });
    }

  private:
    template <class M, class Owner>
    static FloatAccess MemberPart(M Owner::*member, std::string part) {
        if (!FloatParts<M>::Has(part)) return {};
        FloatAccess a;
        a.get = [member, part](const Component& c) {
            const float* p = FloatParts<M>::Find(static_cast<const T&>(c).*member, part);
            return p ? *p : 0.0f;
        };
        a.set = [member, part](Component& c, float v) {
            if (float* p = FloatParts<M>::Find(static_cast<T&>(c).*member, part)) *p = v;
        };
        return a;
    }
    // Through the accessors, so that a setter's side effects happen.
    template <class V, class Get, class Set>
    static FloatAccess PropertyPart(Get get, Set set, std::string part) {
        if (!FloatParts<V>::Has(part)) return {};
        FloatAccess a;
        a.get = [get, part](const Component& c) {
            V value = (static_cast<const T&>(c).*get)();
            const float* p = FloatParts<V>::Find(value, part);
            return p ? *p : 0.0f;
        };
        a.set = [get, set, part](Component& c, float v) {
            V value = (static_cast<const T&>(c).*get)();
            float* p = FloatParts<V>::Find(value, part);
            if (!p) return;
            *p = v;
            (static_cast<T&>(c).*set)(value);
        };
        return a;
    }
    template <class Entry>
    void Replace(std::vector<Entry>& list, Entry entry) {
        if constexpr (std::is_same_v<Entry, FieldInfo>) lastField_ = entry.name;
        // A class may redeclare a field or operation of its base.
        for (Entry& e : list) {
            if (e.name == entry.name) {
                e = std::move(entry);
                return;
            }
        }
        list.push_back(std::move(entry));
    }
    ClassBuilder& Add(const char* name, ArgKind kind, std::function<void(T&, const Argument&)> fn) {
        MethodInfo m;
        m.name = name;
        m.arg = kind;
        m.call = [fn = std::move(fn)](Component& c, const Argument& a) {
            fn(static_cast<T&>(c), a);
        };
        Replace(info_.methods_, std::move(m));
        return *this;
    }
    ClassInfo& info_;
    std::string lastField_;  // for Range
};

template <class T>
ClassInfo ClassInfo::Make(const char* name) {
    ClassInfo info;
    info.name_ = name;
    info.contactHooks_ = ContactHooksOf<T>();
    if constexpr (requires { T::Super::StaticClass(); }) {
        const ClassInfo& base = T::Super::StaticClass();
        info.base_ = &base;
        info.fields_ = base.fields_;
        info.methods_ = base.methods_;
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create_ = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (requires(ClassBuilder<T> & b) { T::Describe(b); }) {
        ClassBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}

}  // namespace pomki

// In the class's .cpp file, in the class's namespace: defines and registers it.
#define POMKI_REGISTER(Type)                                                          \
    const ::pomki::ClassInfo& Type::StaticClass() {                                   \
        static const ::pomki::ClassInfo info = ::pomki::ClassInfo::Make<Type>(#Type); \
        return info;                                                                  \
    }                                                                                 \
    [[maybe_unused]] static const bool pomki_registered_##Type =                      \
        (::pomki::Registry::Add(&Type::StaticClass()), true)
