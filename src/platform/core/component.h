#pragma once

#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/tracked.h"

namespace pomki {

class ClassInfo;
class Collision2D;
class Collider2D;

// Base of every behaviour placed on an object. The world calls the hooks at
// the moments the frame order defines (docs/ARCHITECTURE.md):
//   Awake      once, when the object is first active in a loaded scene
//   OnEnable   after Awake, and whenever it becomes active and enabled again
//   Start      once, before its first physics step or frame update
//   FixedUpdate each physics step; Update each frame; LateUpdate after all Updates
//   OnDisable  when it stops being active and enabled; OnDestroy once, last
// Contact and trigger hooks come from the physics system after its world step.
// Hooks run only while the component is active and enabled (Awake and OnDestroy
// excepted). A component may touch any object of the loaded scenes, but owns
// only its own fields, routines and timers.
class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return object_; }
    Transform& transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }
    const std::string& tag() const { return object_->tag(); }
    bool CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

    virtual const ClassInfo& classInfo() const = 0;
    std::string_view typeName() const;
    // The contact hooks its class overrides (its class's, kept once it is on an object).
    ContactHooks contactHooks() const { return contactHooks_; }

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return object_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return object_->GetComponentInParent<T>();
    }

    // Runs the routine now up to its first wait, then from the frame loop.
    // Starting a routine that was stopped continues it where it stopped. The
    // routine belongs to this component: it ends when the object is destroyed
    // and stops when the object is deactivated.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

  private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    ContactHooks contactHooks_ = 0;
    size_t worldIndex_ = 0;  // slot in the world's update list
};

}  // namespace pomki

#include "platform/core/object_inl.h"
