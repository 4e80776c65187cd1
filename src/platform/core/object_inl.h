#pragma once

// Template members of GameObject; included at the end of component.h.

#include <cstdlib>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/component.h"

namespace pomki {

void LogAbsentRef(const char* typeName);  // object.cpp
void LogAbsentRef(const ClassInfo& type);

template <class T>
T* AbsentRefStandIn() {
    if constexpr (requires { T::StaticClass(); }) {
        LogAbsentRef(T::StaticClass());
    } else {
        LogAbsentRef(std::is_same_v<T, GameObject> ? "GameObject" : typeid(T).name());
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        static GameObject* const standIn =
            new GameObject("(absent reference)");  // kept for the run
        return standIn;
    } else if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                         std::is_default_constructible_v<T>) {
        // On an object of its own outside every scene: it never wakes or updates.
        static T* const standIn = (new GameObject("(absent reference)"))->AddComponent<T>();
        // One shared instance per T: changes made through one absent reference are seen through
        // the next.
        return standIn;
    } else {
        std::abort();  // an abstract kind has no stand-in; the line above says which
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        // Retired components can still sit in the list, so each lookup has to pass over them.
        if (c->retired()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->retired()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    // Cuts off the whole subtree, which is right because a child can't be active in the hierarchy
    // under an inactive parent. An object outside a scene counts as inactive too.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (c->retired()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (GameObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        // Reads a non-empty list as a match found, so a firstOnly search must start with an empty
        // one.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Active state is not considered here, unlike in the downward searches.
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    // The cast is sound because the overload returns the very component it was given.
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

}  // namespace pomki
