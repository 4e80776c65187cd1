#pragma once

#include "platform/core/contact_hooks.h"
#include "platform/physics/contact_types.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/contact_points.h"

namespace pomki {

class Collider2D;
class Component;
class GameObject;
class PhysicsSystem;
class Rigidbody2D;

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
// trigger exit needs both. A component hears only the hooks its class
// overrides (ClassInfo::contactHooks): the physics' own components, renderers
// and most others hear nothing, and cost no collision record.
class ContactDispatcher final : public CollisionPointSource {
  public:
    explicit ContactDispatcher(PhysicsSystem& system);
    void Deliver(const ContactReport& report);
    // The points of the record in hand, when a callback first reads them.
    void WorkOutPoints(std::vector<ContactPoint2D>& contacts,
                       Vector2& relativeVelocity) const override;

  private:
    enum class Phase { Enter, Stay, Exit };
    void Collision(const ContactReport& report, const ContactEvent& event, Phase phase);
    void Trigger(const ContactEvent& event, Phase phase);
    // The objects whose components hear a side's events: its collider's and
    // its body's (when another); none when no class there hears `hook`.
    struct Hearers {
        GameObject* own = nullptr;
        GameObject* body = nullptr;
    };
    static Hearers HearersOf(const Collider2D& self, Rigidbody2D* body, ContactHook hook);
    // Calls `call` on every component of the hearers that hears `hook`.
    template <class Call>
    void ToHearers(const Hearers& hearers, ContactHook hook, Call&& call);
    static bool Hears(const Component& component, ContactHook hook);
    BodyMotion MotionAtStep(const Rigidbody2D* rb, BodyId body) const;

    // What the record in hand reads its points from: fixed when it was made.
    struct PendingPoints {
        const ContactReport* report = nullptr;
        const ContactEvent* event = nullptr;
        int side = 0;
        ContactParties parties;
        BodyMotion selfMotion;
        BodyMotion otherMotion;
    };

    PhysicsSystem& system_;
    Collision2D record_;  // reused, so that delivering allocates nothing once warm
    PendingPoints pending_;
};

}  // namespace pomki
