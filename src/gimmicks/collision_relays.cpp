/*
 * Filters physics callbacks by the other object's tag or layer and passes the accepted ones on as
 * events. Three of the relays remember what is touching them: CollidingLayer and
 * CollidingLayerTrigger list objects, while CollidingLayerMask lists contacts by collider pair. In
 * these, an enter or stay callback adds an entry before firing, and the matching exit callback
 * removes it. CollidingEnterTag and CollisionStayEvent keep no list, so each accepted callback
 * fires.
 */
#include "gimmicks/collision_relays.h"

#include "platform/core/registry.h"

#include <algorithm>

#include "core/layers.h"
#include "platform/content/layer_mask.h"
#include "platform/physics2d/collider2d.h"

namespace pomki {

POMKI_REGISTER(CollidingEnterTag);
POMKI_REGISTER(CollidingLayer);
POMKI_REGISTER(CollidingLayerContinuous);
POMKI_REGISTER(CollidingLayerMask);
POMKI_REGISTER(CollidingLayerTrigger);
POMKI_REGISTER(CollisionStayEvent);

namespace {

bool Listed(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(),
                       [o](const Ref<GameObject>& r) { return r.get() == o; });
}

// Removes the first match only, which is enough because callers add an object only after Listed
// has denied it.
void Unlist(std::vector<Ref<GameObject>>& list, const GameObject* o) {
    auto it = std::find_if(list.begin(), list.end(),
                           [o](const Ref<GameObject>& r) { return r.get() == o; });
    if (it != list.end()) list.erase(it);
}

// Callers switch just this one collider, even if the object has several.
Collider2D* FirstCollider(const GameObject& o) {
    return o.GetComponent<Collider2D>();
}

}  // namespace

void CollidingEnterTag::Describe(ClassBuilder<CollidingEnterTag>& c) {
    c.Field("tagName", &CollidingEnterTag::tagName);
}

void CollidingEnterTag::OnCollisionEnter2D(const Collision2D& collision) {
    const GameObject* other = collision.gameObject.get();
    if (!other || other->tag() != tagName) return;
    if (!collisionEnterMethod.empty()) collisionEnterMethod.Invoke(collision);
}

void CollidingLayer::Describe(ClassBuilder<CollidingLayer>& c) {
    c.Field("layerName", &CollidingLayer::layerName)
        .Field("collidingEvent", &CollidingLayer::collidingEvent)
        .Method("DisableCollider", &CollidingLayer::DisableCollider);
}

bool CollidingLayer::Matches(const GameObject* other) const {
    // Looked up each time: the name is what the scene authored.
    return other && other->layer() == LayerMask::NameToLayer(layerName);
}

// Uses the stay callback, which repeats while contact lasts; the list turns those repeats into a
// single event.
void CollidingLayer::OnCollisionStay2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject.get();
    if (!Matches(other) || Listed(objList, other)) return;
    // Listed before the event fires, so handlers already find the object in objList.
    objList.push_back(other);
    collidingEvent.Invoke();
}

void CollidingLayer::OnCollisionExit2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject.get();
    if (Matches(other)) Unlist(objList, other);
}

void CollidingLayer::DisableCollider() {
    if (Collider2D* col = FirstCollider(*gameObject())) col->SetEnabled(false);
}

void CollidingLayerMask::Describe(ClassBuilder<CollidingLayerMask>& c) {
    c.Field("layerMask", &CollidingLayerMask::layerMask)
        .Field("collidingEvent", &CollidingLayerMask::collidingEvent)
        .Field("collisionExit", &CollidingLayerMask::collisionExit);
}

// Both colliders must match, because one object can touch through several pairs. An object
// touching with two colliders makes two entries, each with its own enter and exit event. Returns
// -1 when the pair is not listed.
int CollidingLayerMask::IndexOf(const Collision2D& collision) const {
    for (size_t i = 0; i < colList.size(); ++i) {
        if (colList[i].collider == collision.collider &&
            colList[i].otherCollider == collision.otherCollider) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CollidingLayerMask::OnCollisionEnter2D(const Collision2D& collision) {
    const GameObject* other = collision.gameObject.get();
    // The mask names layers to ignore, so being in it rejects the contact, the reverse of the
    // trigger and stay relays below.
    if (!other || Helper::LayerInLayerMask(other->layer(), layerMask)) return;
    if (IndexOf(collision) >= 0) return;
    colList.push_back(collision);
    collidingEvent.Invoke();
}

void CollidingLayerMask::OnCollisionExit2D(const Collision2D& collision) {
    const GameObject* other = collision.gameObject.get();
    // A null other object is let through here, unlike on enter: the entry can still be found by
    // its colliders, removed and reported.
    if (other && Helper::LayerInLayerMask(other->layer(), layerMask)) return;
    int i = IndexOf(collision);
    if (i < 0) return;
    // Removed before the event fires, so handlers see colList without the ended contact.
    colList.erase(colList.begin() + i);
    collisionExit.Invoke();
}

void CollidingLayerTrigger::Describe(ClassBuilder<CollidingLayerTrigger>& c) {
    c.Field("layerMask", &CollidingLayerTrigger::layerMask)
        .Field("triggerEnterEvent", &CollidingLayerTrigger::triggerEnterEvent)
        .Field("triggerExitEvent", &CollidingLayerTrigger::triggerExitEvent)
        .Method("ColliderEnable", &CollidingLayerTrigger::ColliderEnable);
}

void CollidingLayerTrigger::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    // Entries are objects, not colliders, so a second collider of a listed object entering the
    // zone raises no further event.
    if (!Helper::LayerInLayerMask(o->layer(), layerMask) || Listed(objList, o)) return;
    objList.push_back(o);
    triggerEnterEvent.Invoke();
}

void CollidingLayerTrigger::OnTriggerExit2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    // An exit counts only for a listed object, so each exit event answers an earlier enter event.
    if (!Helper::LayerInLayerMask(o->layer(), layerMask) || !Listed(objList, o)) return;
    Unlist(objList, o);
    triggerExitEvent.Invoke();
}

void CollidingLayerTrigger::ColliderEnable(bool value) {
    if (Collider2D* col = FirstCollider(*gameObject())) col->SetEnabled(value);
}

void CollisionStayEvent::Describe(ClassBuilder<CollisionStayEvent>& c) {
    c.Field("layerMask", &CollisionStayEvent::layerMask)
        .Field("collisionStayEvent", &CollisionStayEvent::collisionStayEvent);
}

// There is no list here, so two accepted contacts in one step fire the event twice.
void CollisionStayEvent::OnCollisionStay2D(const Collision2D& collision) {
    const GameObject* other = collision.gameObject.get();
    if (other && Helper::LayerInLayerMask(other->layer(), layerMask)) collisionStayEvent.Invoke();
}

}  // namespace pomki
