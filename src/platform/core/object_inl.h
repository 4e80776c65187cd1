#pragma once

// Template members of GameObject; included at the end of component.h.

#include "platform/core/component.h"

namespace pomki {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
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
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

}  // namespace pomki
