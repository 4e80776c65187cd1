/*
 * Runs the world's 2D physics in a fixed order: push changed transforms to the server, step it,
 * write the new poses back, then deliver the contacts. Components enter the rosters that Sync
 * walks, and map their server ids to themselves so that an event can find its component. Sync and
 * Settle share one flag, which keeps either from running inside the other, and one queue of
 * colliders waiting to be built. Between steps, SyncTransforms does the pushing without advancing
 * time, and Settle builds only what is queued.
 */
#include "platform/physics2d/physics_system.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <string>

#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/contact_dispatcher.h"
#include "platform/physics2d/joint2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {
namespace {

WorldDef MakeWorldDef(const PhysicsSettings& s) {
    WorldDef def;
    def.gravity = s.gravity;
    def.velocityIterations = s.velocityIterations;
    def.positionIterations = s.positionIterations;
    return def;
}

// A refused file is dropped as a whole: keys read before the error are lost with Load's local
// settings, so the result is the defaults and not a mixture.
PhysicsSettings LoadSettings(World& world) {
    Content* content = world.content();
    if (!content) return {};
    try {
        return PhysicsSettings::Load(*content);
    } catch (const LoadError& e) {
        Log::Error(std::string("physics settings refused, using the defaults: ") + e.what());
        return {};
    }
}

// An object without a parent has depth 0, its child 1, its grandchild 2.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// The item remembers its slot, so that Remove needs no search.
template <class T>
void PhysicsSystem::Roster<T>::Add(T& item) {
    item.rosterIndex_ = items.size();
    items.push_back(&item);
}

// Only empties the slot, so the indexes of the other items stay right. The pointer comparison
// makes a second Remove of the same item do nothing.
template <class T>
void PhysicsSystem::Roster<T>::Remove(T& item) {
    if (item.rosterIndex_ < items.size() && items[item.rosterIndex_] == &item) {
        items[item.rosterIndex_] = nullptr;
        holes = true;
    }
}

// Closes the gaps in order and renumbers: [A, null, C] becomes [A, C], and C's index goes from 2
// to 1.
template <class T>
void PhysicsSystem::Roster<T>::Compact() {
    if (!holes) return;
    std::erase(items, nullptr);
    for (size_t i = 0; i < items.size(); ++i) items[i]->rosterIndex_ = i;
    holes = false;
}

PhysicsSystem::PhysicsSystem(World& world) : PhysicsSystem(world, LoadSettings(world)) {}

PhysicsSystem::PhysicsSystem(World& world, const PhysicsSettings& settings)
    : world_(world),
      settings_(settings),
      server_(MakeWorldDef(settings)),
      dispatcher_(std::make_unique<ContactDispatcher>(*this)) {
    // Layers collide unless told otherwise, so only the exceptions are passed on.
    for (auto [a, b] : settings_.ignoredLayerPairs) server_.SetLayersCollide(a, b, false);
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system must not reach for it.
    for (Joint2D* j : joints_.items)
        if (j) j->Forget();
    // Slots emptied since the last Compact are still null, hence the checks.
    for (Collider2D* c : colliders_.items)
        if (c) c->Forget();
    for (Rigidbody2D* b : bodies_.items)
        if (b) b->Forget();
}

PhysicsSystem* PhysicsSystem::current() {
    World* world = World::current();
    return world ? world->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Add(Rigidbody2D& body) {
    bodies_.Add(body);
}
void PhysicsSystem::Remove(Rigidbody2D& body) {
    bodies_.Remove(body);
}
void PhysicsSystem::Add(Collider2D& collider) {
    colliders_.Add(collider);
}
void PhysicsSystem::Remove(Collider2D& collider) {
    colliders_.Remove(collider);
}
void PhysicsSystem::Add(Joint2D& joint) {
    joints_.Add(joint);
}
void PhysicsSystem::Remove(Joint2D& joint) {
    joints_.Remove(joint);
}

// Claims the slot for a collider, or frees it when given null; generation 0 marks it free. The
// hooks version goes back to its starting value so that hooks cached for the slot's former owner
// are not used for the new one.
void PhysicsSystem::MapShape(ShapeId shape, Collider2D* collider) {
    if (shape.IsNull()) return;
    // Slots are found by index: index 7 in a table of 5 grows it to 8.
    if (shape.index >= shapeOwners_.size()) shapeOwners_.resize(shape.index + 1);
    ShapeOwner& o = shapeOwners_[shape.index];
    o.generation = collider ? shape.generation : 0u;
    o.component = collider;
    o.hooksVersion = ~std::uint64_t{0};
}

void PhysicsSystem::MapBody(BodyId body, Rigidbody2D* rigidbody) {
    if (body.IsNull()) return;
    if (body.index >= bodyOwners_.size()) bodyOwners_.resize(body.index + 1);
    bodyOwners_[body.index] = {rigidbody ? body.generation : 0u, rigidbody};
}

Collider2D* PhysicsSystem::ColliderOf(ShapeId shape) const {
    if (shape.index >= shapeOwners_.size()) return nullptr;
    const Owner<Collider2D>& o = shapeOwners_[shape.index];
    // Once slot 4 has passed from generation 2 to 3, an old id (4, 2) gives null and not the new
    // owner.
    return o.generation == shape.generation && o.generation != 0 ? o.component.get() : nullptr;
}

// Works out the hooks again only when the world's contactHooksVersion has changed since they were
// cached. They are the union of what the collider's object and the body's object hear, so a script
// on either one is enough. An owner that is gone leaves 0, and the result is null.
Collider2D* PhysicsSystem::HearingCollider(ShapeId shape, BodyId body, ContactHooks hook) {
    if (shape.index >= shapeOwners_.size()) return nullptr;
    ShapeOwner& o = shapeOwners_[shape.index];
    if (o.generation != shape.generation || o.generation == 0) return nullptr;
    if (o.hooksVersion != world_.contactHooksVersion()) {
        o.hooksVersion = world_.contactHooksVersion();
        o.hooks = 0;
        if (Collider2D* c = o.component.get()) {
            o.hooks = c->gameObject()->contactHooks();
            if (Rigidbody2D* rb = RigidbodyOf(body)) o.hooks |= rb->gameObject()->contactHooks();
        }
    }
    return (o.hooks & hook) != 0 ? o.component.get() : nullptr;
}

Rigidbody2D* PhysicsSystem::RigidbodyOf(BodyId body) const {
    if (body.index >= bodyOwners_.size()) return nullptr;
    const Owner<Rigidbody2D>& o = bodyOwners_[body.index];
    return o.generation == body.generation && o.generation != 0 ? o.component.get() : nullptr;
}

// The buffer only grows and is shared, so a span holds good only until the next call.
std::span<ShapeContact> PhysicsSystem::ContactScratch(size_t size) {
    if (contactScratch_.size() < size) contactScratch_.resize(size);
    return std::span<ShapeContact>(contactScratch_).first(size);
}

void PhysicsSystem::SyncTransforms() {
    // Zero means no step follows: poses are pushed, but moves asked for by MovePosition or
    // MoveRotation stay pending.
    Sync(0.0f);
}

// The flag keeps a collider in the queue once, however often it changes before it is built.
void PhysicsSystem::Pending(Collider2D& collider) {
    if (collider.queued_) return;
    collider.queued_ = true;
    pendingColliders_.push_back(&collider);
}

// Does nothing while a sync or another settle is under way, so a Refresh that leads back here
// cannot restart the loop.
void PhysicsSystem::Settle() {
    if (syncing_) return;
    syncing_ = true;
    // Refreshing builds shapes only; it calls nothing that queues more.
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        if (Collider2D* c = pendingColliders_[i].get()) {
            c->queued_ = false;
            c->Refresh();
        }
    }
    pendingColliders_.clear();
    syncing_ = false;
}

// Compacting comes first because the loops below dereference each item without a null check.
void PhysicsSystem::Sync(float stepDt) {
    if (syncing_) return;
    syncing_ = true;
    bodies_.Compact();
    colliders_.Compact();
    joints_.Compact();
    // Bodies first: joints are made from the bodies' poses.
    for (size_t i = 0; i < bodies_.items.size(); ++i) bodies_.items[i]->PushPose(stepDt);
    for (size_t i = 0; i < colliders_.items.size(); ++i) colliders_.items[i]->Refresh();
    for (size_t i = 0; i < joints_.items.size(); ++i) joints_.items[i]->Refresh();
    syncing_ = false;
    // Everything waiting was seen to above.
    for (auto& c : pendingColliders_)
        if (c) c->queued_ = false;
    pendingColliders_.clear();
}

// Callbacks come last, so they see the transforms this step produced.
void PhysicsSystem::PhysicsStep(float dt) {
    Sync(dt);
    server_.Step(dt);
    WriteBack();
    dispatcher_->Deliver(server_.Contacts());
}

void PhysicsSystem::WriteBack() {
    // A body's pose goes to its object's world transform, which moves the
    // object's children: bodies nested in others are written after them, so
    // that each ends up where its own body is.
    written_.clear();
    bool nested = false;
    // Relies on Sync having compacted the roster. EndMove runs even for bodies that did not move,
    // since a blocked move must give its velocity back too.
    for (Rigidbody2D* body : bodies_.items) {
        body->EndMove();
        if (!body->HasMoved()) continue;
        int depth = Depth(*body->gameObject());
        // Comparing with the first depth is enough to tell whether they differ: 1, 1, 1 needs no
        // sort, while 1, 0, 1 does.
        if (!written_.empty() && depth != written_.front().first) nested = true;
        written_.emplace_back(depth, body);
    }
    if (nested) {
        // Stable, so bodies of equal depth keep their roster order.
        std::stable_sort(written_.begin(), written_.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    for (auto& entry : written_) entry.second->WritePose();
    // Only now are the transforms final: what they read is what the bodies hold.
    for (auto& entry : written_) entry.second->AfterWriteBack();
}

// Early in the order of systems: the world's physics is done before the
// systems that show it.
POMKI_REGISTER_SYSTEM(PhysicsSystem, 100, [](World& world, const PlatformOptions&) {
    return std::make_unique<PhysicsSystem>(world);
});

}  // namespace pomki
