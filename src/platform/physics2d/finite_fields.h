#pragma once

#include <type_traits>
#include <utility>

#include "platform/core/registry.h"

namespace pomki {

// A field value that a content file must give in finite numbers: a collider,
// body or joint with NaN or infinity in it would poison the physics world, so
// the file is refused at the number's position instead.
template <class T>
struct Finite {
    T value{};
};

// Fails at the first scalar under `node` that reads as an infinite or NaN number.
void RefuseNonFinite(const YAML::Node& node, LoadContext& ctx);

template <class T>
struct FieldCodec<Finite<T>> {
    static void Read(const YAML::Node& n, Finite<T>& v, LoadContext& c) {
        RefuseNonFinite(n, c);
        FieldCodec<T>::Read(n, v.value, c);
    }
    static Json Dump(const Finite<T>& v) { return FieldCodec<T>::Dump(v.value); }
};

// Base of the physics components, for their Describe: registers a property
// (a getter and a setter, or a data member) whose authored value must be finite.
class FiniteFields {
  protected:
    template <auto Get, auto Set, class T>
    static void FiniteProperty(ClassBuilder<T>& c, const char* name) {
        using V = ValueOf<T, Get>;
        c.template Property<Finite<V>>(name, &FiniteFields::Load<T, Get>,
                                       &FiniteFields::Store<T, Set, V>);
    }

  private:
    template <class T, auto Get>
    static decltype(auto) Read(const T& self) {
        if constexpr (std::is_member_function_pointer_v<decltype(Get)>) {
            return (self.*Get)();
        } else {
            return (self.*Get);
        }
    }
    template <class T, auto Get>
    using ValueOf = std::decay_t<decltype(Read<T, Get>(std::declval<const T&>()))>;

    template <class T, auto Get>
    Finite<ValueOf<T, Get>> Load() const {
        return {Read<T, Get>(static_cast<const T&>(*this))};
    }
    template <class T, auto Set, class V>
    void Store(Finite<V> v) {
        T& self = static_cast<T&>(*this);
        if constexpr (std::is_member_function_pointer_v<decltype(Set)>) {
            (self.*Set)(std::move(v.value));
        } else {
            self.*Set = std::move(v.value);
        }
    }
};

}  // namespace pomki
