/*
 * Carries out structural changes to a scene object: its active flag, its place in the hierarchy
 * and its components. Each change updates the object's own state first, then notifies the World if
 * the object is in a scene and not being destroyed; outside a scene it stays local. The static
 * lookup and destruction calls hand their work to the World.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

void LogAbsentRef(const ClassInfo& type) {
    LogAbsentRef(type.name().c_str());
}

void LogAbsentRef(const char* typeName) {
    Log::Error(std::string("a reference to a destroyed or missing ") + typeName +
               " was used: a detached stand-in answers in its place");
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

World* GameObject::world() const {
    // Null for an object outside every scene, even while a World is running.
    return scene_ ? World::current() : nullptr;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again returns early, so the World is told only of real changes.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_ && !destroyed()) World::Get().OnActiveChanged(*this);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Needs all three: an active parent chain, its own flag and a scene. The result is passed down
    // as the children's parentActive, so one inactive ancestor switches off the whole subtree
    // while each activeSelf_ is kept for later.
    activeInHierarchy_ = parentActive && activeSelf_ && scene_ != nullptr;
    for (GameObject* child : children_) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (destroyed() || (parent && parent->destroyed())) {
        // A tree being destroyed is walked as it stood; moving into or out of
        // it would leave an object the teardown frees, or one it never reaches.
        Log::Error("cannot move \"" + path() + "\" under \"" +
                   (parent ? parent->path() : std::string("the scene root")) +
                   "\": " + (destroyed() ? "it" : "the new parent") + " is being destroyed");
        return;
    }
    // Climbs from the new parent to its root. With A above B above C, moving A under C meets A
    // again and is refused; linking it would make every walk up parent_ endless.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before the links change, since these world values must describe the object under its
    // old parent.
    Vector3 pos = transform_.position();
    Vector3 euler = transform_.eulerAngles();
    Vector3 scale = transform_.lossyScale();
    uint64_t before = transform_.version();

    // An object is listed either in its parent's children or among its scene's roots, so it leaves
    // one list before joining the other.
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (scene_) {
        scene_->AddRoot(this);
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetEulerAngles(euler);
        Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3{1, 1, 1};
        // Local scale is world scale divided by the parent's, per axis: 6 under a parent of 2
        // becomes 3. An axis the parent flattens to 0 has no answer, so it becomes 0 rather than
        // infinity.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // The chain changed: keep the version moving forwards.
    transform_.version_ += before + 1;
    // The new ancestors may be active where the old ones were not, or the reverse, so the World is
    // notified even though activeSelf_ is unchanged.
    if (scene_ && !destroyed()) World::Get().OnActiveChanged(*this);
}

std::string GameObject::path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* p = this; p; p = p->parent_) chain.push_back(p);
    std::string out;
    // The chain was gathered from the object upwards, so it is read backwards to put the root
    // first, as in "Root/Arm/Hand".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    // The raw pointer is taken before the move below empties the unique_ptr. The component must
    // not be null, as it is dereferenced at once.
    Component* c = component.get();
    c->object_ = this;
    c->contactHooks_ = c->classInfo().contactHooks();
    // Bits are only added here: an object with hooks 01 that gains a component with 10 holds 11.
    contactHooks_ |= c->contactHooks_;
    components_.push_back(std::move(component));
    // Comes last, so the World meets a component that already knows its object and is in its list.
    if (scene_ && !destroyed()) World::Get().OnComponentAdded(*c);
    return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ClassInfo* info = Registry::Find(typeName);
    if (!info) {
        Log::Error("unknown component type \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return AddComponent(info->Create());
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return World::Get().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return World::Get().FindWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::Get().FindAllWithTag(tag);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    // A null object is ignored, so callers need not test first.
    if (object) World::Get().Destroy(object, delaySeconds);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Get().Destroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) World::Get().DestroyImmediate(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().DontDestroyOnLoad(object);
}

}  // namespace pomki
