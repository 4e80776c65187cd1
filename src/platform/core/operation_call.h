#pragma once

#include <string_view>

#include "platform/core/argument.h"

namespace pomki {

class Component;
class GameObject;

// The first live component on `object` of the registered type `type` (or of a
// class derived from it), found by name as event lists find their targets.
Component* FindComponentByTypeName(const GameObject& object, std::string_view type);

// Calls a scene-callable operation by its component type and name, as an event
// list would: for code that must not depend on the class itself. False, with
// a log line, when the object has no such component or operation or the
// argument is of another kind.
bool CallOperation(GameObject& object, std::string_view type, std::string_view method,
                   const Argument& argument = {});

}  // namespace pomki
