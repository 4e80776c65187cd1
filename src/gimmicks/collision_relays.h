#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/core/registry_fwd.h"
#include "platform/physics2d/collision2d.h"

namespace pomki {

class Collider2D;

// Relays that turn contacts with certain tags or layers into events, so stage
// reactions can be wired in the scene. Every filter looks at the other
// object, never the relay's own.

// Fires `collisionEnterMethod` when a body with the tag begins to touch.
class CollidingEnterTag : public Component {
    POMKI_COMPONENT(CollidingEnterTag, Component)
  public:
    std::string tagName;
    Event<const Collision2D&> collisionEnterMethod;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<CollidingEnterTag>& c);
};

// Fires `collidingEvent` once for each object of the named layer that comes
// into contact, for as long as it stays there.
class CollidingLayer : public Component {
    POMKI_COMPONENT(CollidingLayer, Component)
  public:
    std::string layerName = "Liquid";
    EventList collidingEvent;
    std::vector<Ref<GameObject>> objList;

    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void DisableCollider();
    static void Describe(ClassBuilder<CollidingLayer>& c);

  private:
    bool Matches(const GameObject* other) const;
};

// A marker without behaviour.
class CollidingLayerContinuous : public Component {
    POMKI_COMPONENT(CollidingLayerContinuous, Component)
};

// Fires `collidingEvent` when a contact begins with any layer NOT in the
// mask, and `collisionExit` when such a listed contact ends. A contact is
// known by the pair of colliders it joins.
class CollidingLayerMask : public Component {
    POMKI_COMPONENT(CollidingLayerMask, Component)
  public:
    int32_t layerMask = 0;  // layers to ignore
    EventList collidingEvent;
    EventList collisionExit;
    std::vector<Collision2D> colList;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<CollidingLayerMask>& c);

  private:
    int IndexOf(const Collision2D& collision) const;
};

// Fires `triggerEnterEvent` when an object of a layer in the mask enters the
// zone and `triggerExitEvent` when a listed one leaves.
class CollidingLayerTrigger : public Component {
    POMKI_COMPONENT(CollidingLayerTrigger, Component)
  public:
    int32_t layerMask = 0;  // layers to react to
    EventList triggerEnterEvent;
    EventList triggerExitEvent;
    std::vector<Ref<GameObject>> objList;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void ColliderEnable(bool value);
    static void Describe(ClassBuilder<CollidingLayerTrigger>& c);
};

// Fires `collisionStayEvent` every physics step for each persisting contact
// with a layer in the mask.
class CollisionStayEvent : public Component {
    POMKI_COMPONENT(CollisionStayEvent, Component)
  public:
    int32_t layerMask = 0;  // layers to react to
    EventList collisionStayEvent;

    void OnCollisionStay2D(const Collision2D& collision) override;
    static void Describe(ClassBuilder<CollisionStayEvent>& c);
};

}  // namespace pomki
