#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

// The error line of a lookup that finds no instance (scene_singleton.cpp).
void LogNoSceneSingleton(const ClassInfo& type);

// Base of the components a scene holds one of (the stage controller, the HUD,
// the sound service). The instance is found on demand; a reference to a
// destroyed instance counts as absent, so after a scene change the next
// lookup finds the new scene's.
template <class T>
class SceneSingleton : public Component {
  public:
    static T* Instance() {
        Ref<T>& instance = InstanceSlot();
        if (!instance) instance = World::Get().FindObjectOfType<T>();
        if (!instance) {
            LogNoSceneSingleton(T::StaticClass());
            return nullptr;
        }
        return instance.get();
    }

    // The first of a kind becomes the instance; a second one destroys its whole object.
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        Ref<T>& instance = InstanceSlot();
        if (!instance) {
            instance = self;
            return true;
        }
        if (Instance() == self) return true;
        GameObject::Destroy(gameObject());
        return false;
    }

    void Awake() override { CheckInstance(); }

  private:
    // The instance lives in the run's state: each world finds its own.
    static Ref<T>& InstanceSlot() {
        struct Slot {
            Ref<T> instance;
        };
        return World::Get().runState().Get<Slot>().instance;
    }
};

}  // namespace pomki
