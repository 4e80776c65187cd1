/*
 * Keeps one table of component classes by name, and looks up fields and methods within a class by
 * linear scan. Registration enters through Add, usually from static initialisers, and Find and All
 * then read the table. It stores bare pointers, so each ClassInfo must outlive its use here.
 */
#include "platform/core/registry.h"

#include <map>

#include "platform/core/component.h"
#include "platform/log/log.h"

namespace pomki {

std::unique_ptr<Component> ClassInfo::Create() const {
    // Make leaves create_ empty for an abstract class or one without a default constructor, which
    // gives null here.
    return create_ ? create_() : nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& m : methods_) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Built on first call, so static initialisers in other .cpp files can register in whatever order
// they run.
static std::map<std::string, const ClassInfo*, std::less<>>& Classes() {
    static std::map<std::string, const ClassInfo*, std::less<>> classes;
    return classes;
}

void Registry::Add(const ClassInfo* info) {
    // emplace keeps the first entry: a second class of the same name is logged and Find never
    // returns it.
    auto [it, inserted] = Classes().emplace(info->name(), info);
    if (!inserted && it->second != info) {
        Log::Error("two component classes are registered as \"" + info->name() + "\"");
    }
}

const ClassInfo* Registry::Find(std::string_view name) {
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::All() {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : Classes()) out.push_back(info);
    return out;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a text";
    }
    return "?";
}

}  // namespace pomki
