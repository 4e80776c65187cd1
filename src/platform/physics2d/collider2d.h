#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/finite_fields.h"
#include "platform/physics2d/physics_material2d.h"

namespace pomki {

class PhysicsSystem;
class Rigidbody2D;
struct ColliderDistance2D;
struct ContactFilter2D;

// Base of the 2D colliders: a shape in the object's own frame (moved by
// `offset`, scaled with the object) that belongs to the attached rigid body,
// the nearest Rigidbody2D up the hierarchy; a collider without one is fixed
// in place (a static body of its own that follows the transform). It is on
// the object's layer, and takes part only while it is enabled on an active
// object. A trigger reports what enters, stays and leaves, pushing nothing.
class Collider2D : public Component, public FiniteFields {
    POMKI_COMPONENT(Collider2D, Component)
  public:
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // kg per square metre; counts only for a body that uses auto mass.
    float density() const { return density_; }
    void SetDensity(float density);
    // Its own material; else its body's; else friction 0.4, bounciness 0.
    const PhysicsMaterial2DRef& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2DRef material);

    Rigidbody2D* attachedRigidbody() const;

    // Its current contacts with solid colliders, as this collider sees them
    // (normals point from the other collider towards this one); returns how
    // many it wrote. Triggers have none.
    int GetContacts(std::span<ContactPoint2D> contacts) const;
    // The colliders overlapping this one that pass the filter; returns how many it wrote.
    int OverlapCollider(const ContactFilter2D& filter, std::span<Ref<Collider2D>> results) const;
    ColliderDistance2D Distance(const Collider2D& other) const;

    // The server shapes this collider is made of (one per outline).
    std::span<const ShapeId> shapeIds() const { return shapes_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ClassBuilder<Collider2D>& c);

  protected:
    // The outlines in the object's own frame, offset applied, before scaling.
    virtual void BuildGeometry(std::vector<ShapeGeometry>& out) const = 0;
    // A subclass's setters call this when the outline changed.
    void GeometryChanged();

  private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    PhysicsWorld* server() const;
    Rigidbody2D* FindBody() const;
    // Sync: makes the server shapes match the component and its transform.
    void Refresh();
    static void WakeOverlapping(PhysicsWorld& w, ShapeId shape);
    // Settings changed: the shapes are rebuilt before they are next used.
    void MarkDirty();
    void Attach(Rigidbody2D* body);
    ShapeDef MakeDef() const;
    void DropShapes();
    void Release();
    void Forget();  // the system is going away

    Vector2 offset_;
    bool isTrigger_ = false;
    float density_ = 1;
    PhysicsMaterial2DRef material_;

    PhysicsSystem* system_ = nullptr;
    size_t rosterIndex_ = 0;
    bool live_ = false;            // between OnEnable and OnDisable
    bool dirty_ = true;            // settings or outline changed since the last sync
    bool queued_ = false;          // waiting in the system's pending list
    Rigidbody2D* body_ = nullptr;  // attached rigid body, or null
    BodyId ownBody_;               // the static body of a collider without one
    std::vector<ShapeId> shapes_;
    // What the shapes were last built from.
    uint64_t poseVersion_ = 0;
    int layer_ = -1;
    BodyId builtOn_;
    Vector2 builtOffset_{0, 0};  // the object's place on the body
    float builtAngle_ = 0;
    Vector2 builtScale_{1, 1};
    uint64_t geometryVersion_ = 1;
    uint64_t builtGeometry_ = 0;
    std::vector<ShapeGeometry> scratch_;
    // The contacts as GetContacts last worked them out, kept while the world
    // would give the same (a line wears on every touch: each body on it asks
    // for all of the line's contacts in turn, in one step).
    void WorkOutContacts(const PhysicsWorld& w, size_t limit) const;
    mutable std::vector<ContactPoint2D> kept_;
    mutable const PhysicsWorld* keptWorld_ = nullptr;
    mutable uint64_t keptVersion_ = 0;
    mutable bool keptWhole_ = false;  // all of them, not only the first kept_.size()
};

}  // namespace pomki
