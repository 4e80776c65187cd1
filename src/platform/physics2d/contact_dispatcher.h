#pragma once

#include "platform/physics/contact_types.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/contact_points.h"

namespace pomki {

class ClassInfo;
class Collider2D;
class Component;
class GameObject;
class PhysicsSystem;

// Delivers a physics step's contact and trigger events to components, after
// the step. Each event goes to both of its colliders: to the components of
// the collider's object and of its body's object (once when they are the
// same), the lower shape slot's side first. Order: collision ends, begins,
// stays; then trigger exits, enters, stays.
//
// A callback may create and destroy anything: before every delivery the
// receiving collider must still exist, and for a begin or stay both
// colliders must still exist and be enabled. An end reaches the remaining
// side even when the other is gone (its references then read absent); a
// trigger exit needs both. Components of the physics itself are skipped.
class ContactDispatcher {
  public:
    explicit ContactDispatcher(PhysicsSystem& system);
    void Deliver(const ContactReport& report);

  private:
    enum class Phase { Enter, Stay, Exit };
    void Collision(const ContactReport& report, const ContactEvent& event, Phase phase);
    void Trigger(const ContactEvent& event, Phase phase);
    // Calls `hook` on every listening component of the side's objects.
    template <class Hook>
    void ToListeners(Collider2D& self, const ContactSide& side, Hook&& hook);
    bool Listens(const Component& component) const;
    bool AnyListener(const GameObject* object) const;
    BodyMotion MotionAtStep(BodyId body) const;

    PhysicsSystem& system_;
    const ClassInfo* physicsClasses_[3];
    Collision2D record_;  // reused, so that delivering allocates nothing once warm
};

}  // namespace pomki
