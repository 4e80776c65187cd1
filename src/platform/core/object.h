#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/contact_hooks.h"
#include "platform/core/tracked.h"
#include "platform/core/transform.h"

namespace pomki {

class Component;
class Scene;
class World;
class Template;

// A named node of a scene: tag, layer, active flag, parent and children, a
// transform and the components that give it behaviour. Objects are owned by
// their scene (the hierarchy is non-owning), and components by their object.
// Game code never deletes an object: it asks for Destroy (end of frame) or
// DestroyImmediate, after which every Ref to it reads as absent.
class GameObject : public Tracked {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // The top of this object's hierarchy (itself when it has no parent).
    GameObject* root() {
        GameObject* o = this;
        while (o->parent_) o = o->parent_;
        return o;
    }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Names from the scene root, joined by '/'.
    std::string path() const;
    Scene* scene() const { return scene_; }
    World* world() const;
    // Destroyed (or being destroyed now); a pending Destroy still reads false
    // until the end of the frame.
    bool destroyed() const { return destroyState_ >= DestroyState::Destroying; }
    bool destroyPending() const { return destroyState_ == DestroyState::Pending; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The contact and trigger hooks its components' classes override, together
    // (ContactHook bits; one removed may leave its bits set): the physics looks
    // no further at an object that lacks the hook it is delivering.
    ContactHooks contactHooks() const { return contactHooks_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // Adds a component; on an object already in play it wakes up at once.
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    // By registered type name; nullptr (and a log line) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    // Objects of the loaded scenes (the active one, then the kept-alive ones).
    // By name, or by path from the scene root when the text holds '/'. Active only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // A copy of a template named "<template>(Clone)", placed in the active scene.
    static GameObject* Instantiate(const Template& original, Vector3 position, float rotationZ = 0,
                                   GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);

    // Destroyed at the end of this frame, or `delaySeconds` of scaled time later.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    // Destroyed now: hooks run, Refs read absent; memory is released after the frame.
    static void DestroyImmediate(GameObject* object);
    // Moves a root object (or the root of this one) into the scene that survives loads.
    static void DontDestroyOnLoad(GameObject* object);

  private:
    friend class World;
    friend class Scene;
    friend class Transform;
    enum class DestroyState { Alive, Pending, Destroying, Destroyed };

    void RefreshActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once in a scene with every ancestor active
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ContactHooks contactHooks_ = 0;
    Scene* scene_ = nullptr;  // null while staged by the loader
    DestroyState destroyState_ = DestroyState::Alive;
    size_t sceneIndex_ = 0;  // slot in the owning scene's object list
    bool hasRetiredComponents_ = false;
};

}  // namespace pomki

// The component templates of GameObject are defined in object_inl.h, which
// component.h includes: every T they are used with is a component.
