#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/contact_hooks.h"
#include "platform/core/system.h"
#include "platform/core/tracked.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/physics_settings.h"

namespace pomki {

class Collider2D;
class ContactDispatcher;
class GameObject;
class Joint2D;
class Rigidbody2D;
class World;

// The world's 2D physics: owns the physics server and keeps it in step with
// the objects whose Rigidbody2D, collider and joint components front it.
//
// Each physics step: transforms that code changed since the last step move
// their bodies (and re-scale their shapes), the server steps, dynamic and
// kinematic bodies write their pose back to their objects (world position
// and z rotation), and then the step's contact and trigger callbacks are
// delivered (ContactDispatcher). Queries bring the server up to date first.
//
// The runner makes one for every run (settings from the content folder);
// tests make their own and add it to their world.
class PhysicsSystem : public System {
  public:
    // Settings from the world's content folder; a file that does not read is
    // logged with its position and the defaults are used.
    explicit PhysicsSystem(World& world);
    PhysicsSystem(World& world, const PhysicsSettings& settings);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The running world's physics system, or nullptr.
    static PhysicsSystem* current();

    PhysicsWorld& server() { return server_; }
    const PhysicsWorld& server() const { return server_; }
    const PhysicsSettings& settings() const { return settings_; }
    bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

    // Brings the server up to date with the objects: new and moved colliders,
    // bodies whose transforms code changed, joints to (re)build.
    void SyncTransforms();
    // Builds the colliders waiting to be built (new or changed ones), so that
    // a body's mass and shape are right at once; cheap when nothing waits.
    void Settle();
    void PhysicsStep(float dt) override;

    // The component behind a server shape or body; nullptr once it is gone.
    Collider2D* ColliderOf(ShapeId shape) const;
    Rigidbody2D* RigidbodyOf(BodyId body) const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class ContactDispatcher;

    template <class T>
    struct Roster {
        std::vector<T*> items;  // in the order they woke; null where one left
        bool holes = false;
        void Add(T& item);
        void Remove(T& item);
        void Compact();
    };

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    // A collider to build at the next Settle or sync.
    void Pending(Collider2D& collider);
    void MapShape(ShapeId shape, Collider2D* collider);
    void MapBody(BodyId body, Rigidbody2D* rigidbody);
    // The collider of a live shape whose side (its collider's object and its
    // body's object) may hear `hook`: some component there hears it. Null once
    // the shape is gone, and for the many sides nobody there hears. `body` is
    // the shape's body.
    Collider2D* HearingCollider(ShapeId shape, BodyId body, ContactHooks hook);
    // Scratch for contact lists, reused so that a query allocates nothing once warm.
    std::span<ShapeContact> ContactScratch(size_t size);

    void Sync(float stepDt);
    void WriteBack();

    World& world_;
    PhysicsSettings settings_;
    PhysicsWorld server_;
    std::unique_ptr<ContactDispatcher> dispatcher_;
    Roster<Rigidbody2D> bodies_;
    Roster<Collider2D> colliders_;
    Roster<Joint2D> joints_;
    std::vector<Ref<Collider2D>> pendingColliders_;
    bool syncing_ = false;
    // Who made each server shape and body, by slot, with the generation of the
    // id it made: an event's id names its owner only while that shape or body
    // lives (every one the components destroy is unmapped), so finding the
    // owner asks the server nothing.
    template <class T>
    struct Owner {
        std::uint32_t generation = 0;  // 0: none
        Ref<T> component;
    };
    // A shape's owner, and the hooks the components of the collider's object
    // and its body's object may hear, as of a contactHooksVersion: most shapes
    // in contact are heard by nobody, and this says so in one look.
    struct ShapeOwner : Owner<Collider2D> {
        ContactHooks hooks = 0;
        std::uint64_t hooksVersion = ~std::uint64_t{0};
    };
    std::vector<ShapeOwner> shapeOwners_;
    std::vector<Owner<Rigidbody2D>> bodyOwners_;
    std::vector<ShapeContact> contactScratch_;
    std::vector<std::pair<int, Rigidbody2D*>> written_;  // (depth, body) of the last write-back
};

}  // namespace pomki
