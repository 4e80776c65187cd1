/*
 * Calls a component's operation by name: find the component, look up the method, check the
 * argument's kind, then invoke. Each failed step logs a warning and returns false before anything
 * is called.
 */
#include "platform/core/operation_call.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace pomki {

Component* FindComponentByTypeName(const GameObject& object, std::string_view type) {
    for (const auto& c : object.components()) {
        if (c->retired()) continue;
        // Climbs the class chain, so the first component in list order that is or derives from the
        // type wins, even if an exact match follows.
        for (const ClassInfo* k = &c->classInfo(); k; k = k->base()) {
            if (k->name() == type) return c.get();
        }
    }
    return nullptr;
}

bool CallOperation(GameObject& object, std::string_view type, std::string_view method,
                   const Argument& argument) {
    const std::string what =
        std::string(type) + "." + std::string(method) + " on \"" + object.path() + "\"";
    Component* target = FindComponentByTypeName(object, type);
    if (!target) {
        Log::Warning("cannot call " + what + ": no " + std::string(type) + " there");
        return false;
    }
    // Searches from the component's actual class, not the type asked for.
    const MethodInfo* info = target->classInfo().FindMethod(method);
    if (!info) {
        Log::Warning("cannot call " + what + ": no such operation");
        return false;
    }
    // Kinds must match exactly; nothing is converted.
    if (info->arg != KindOf(argument)) {
        Log::Warning("cannot call " + what + ": it takes " + ArgKindName(info->arg) + ", not " +
                     ArgKindName(KindOf(argument)));
        return false;
    }
    info->call(*target, argument);
    return true;
}

}  // namespace pomki
