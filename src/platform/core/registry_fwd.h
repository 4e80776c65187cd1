#pragma once

// What a component's header needs of the registry: the names of the class
// description types, the field codec and float-part templates that value types
// specialise, and POMKI_COMPONENT. The registry itself (registry.h, with
// yaml-cpp) is for the .cpp files that describe and register classes.

#include "platform/content/json.h"
#include "platform/content/yaml_fwd.h"

namespace pomki {

class ClassInfo;
class Component;
template <class T>
class ClassBuilder;

// How a value of type T is read from a scene file and printed in the dump.
// Specialised for the engine's value types in field_codec.h; game code may
// add its own.
template <class T, class Enable = void>
struct FieldCodec;

// The floats inside a field type that animation clips may write, specialised
// in field_codec.h: `static bool Has(std::string_view part)` (a part the type
// can have) and `Find(value, part)`, a pointer to that float of a (const or
// not) value, null when this value lacks it (an index past a list's end).
// Types left unspecialised are not animatable.
template <class T>
struct FloatParts {};

// Names that an enum field also accepts besides its number: specialise with
// `static constexpr std::pair<const char*, E> values[] = {...};`.
template <class E>
struct EnumNames;

}  // namespace pomki

// Inside a component class: declares its registry entry. `Base` is the class
// it derives from; a class's `static void Describe(ClassBuilder<T>&)` lists
// its authored fields and scene-callable operations.
#define POMKI_COMPONENT(Type, Base)                        \
  public:                                                  \
    using Super = Base;                                    \
    static const ::pomki::ClassInfo& StaticClass();        \
    const ::pomki::ClassInfo& classInfo() const override { \
        return StaticClass();                              \
    }
