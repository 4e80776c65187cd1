#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/contact_types.h"
#include "platform/physics/joints.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_ids.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/shape_geometry.h"

// Box2D's own classes, only named here (the world's sources include Box2D).
class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace pomki {

// The game's 2D physics world, a plain layer over Box2D that the engine's
// rigid body, collider and joint components front. Box2D stays behind it:
// this header and the ones it includes speak the engine's own types, so the
// many files that see a body do not parse Box2D.
//
// Units: metres, kilograms, seconds; y up. Angles are radians and angular
// speeds radians per second, except in joint definitions and joint calls,
// whose names end in Deg and which take degrees (and degrees per second).
//
// A shape is what one collider fronts: one outline with its material, layer
// and switches. Box2D holds a concave outline as several convex fixtures;
// contacts, events and queries count shapes, never fixtures.
//
// Everything is named by ids (physics_ids.h). Calls with an absent id do
// nothing and read as zero. Pointers and spans handed out (Shapes, Geometry,
// Def) hold until the next call that creates or destroys something; copy
// what must live longer. Nothing here calls out during Step: contacts are
// collected and published after it (contact_types.h has the conventions).
// The same calls in the same order give the same results bit for bit; every
// list handed out is in slot order (or distance order for ray hits).
//
// Non-finite numbers are refused with a log line; a body whose state turns
// non-finite in a step is taken out of the simulation (disabled), not left
// to poison the rest.

struct WorldDef {
    Vector2 gravity{0.0f, -9.8f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool allowSleep = true;
    bool continuous = true;
};

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Static;
    Vector2 position{0.0f, 0.0f};
    float angle = 0.0f;  // radians
    Vector2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;  // radians per second
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float gravityScale = 1.0f;
    // > 0 replaces the mass the shapes' densities give (see body_mass.h).
    float mass = 0.0f;
    bool fixedRotation = false;
    bool bullet = false;
    bool awake = true;
    bool allowSleep = true;
    // The simulated switch: a disabled body takes part in no contact and no
    // query, and does not move; it keeps its shapes, joints and state.
    bool enabled = true;
    UserHandle user = 0;
};

struct ShapeDef {
    // 1 rather than Box2D's 0: a dynamic body of zero-density shapes would
    // get Box2D's fallback mass, which does not turn.
    float density = 1.0f;
    float friction = 0.2f;
    float restitution = 0.0f;  // bounciness
    float restitutionThreshold = 1.0f;
    bool sensor = false;  // a trigger: reports overlaps, pushes nothing
    // A disabled shape has no fixtures: no contacts, no queries, no mass.
    bool enabled = true;
    int layer = 0;  // 0-31
    UserHandle user = 0;
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- World -----------------------------------------------------------

    // Advances by dt seconds, then publishes the step's contacts. dt <= 0
    // does nothing (the last report stays).
    void Step(float dt);
    void SetGravity(Vector2 gravity);
    Vector2 Gravity() const;
    void SetIterations(int velocity, int position);

    // The layer collision matrix; symmetric, everything collides by default.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }

    // The last step's contact and trigger events, valid until the next Step.
    const ContactReport& Contacts() const;

    // --- Bodies ----------------------------------------------------------

    BodyId CreateBody(const BodyDef& def);
    // Also destroys its shapes and every joint attached to it.
    void Destroy(BodyId body);
    bool IsValid(BodyId body) const;

    void SetType(BodyId body, BodyType type);
    BodyType GetType(BodyId body) const;
    void SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;

    void SetTransform(BodyId body, Vector2 position, float angle);
    Vector2 Position(BodyId body) const;
    float Angle(BodyId body) const;
    // Position and angle of a simulated body in one look; false, and nothing
    // written, for one that is absent or not enabled.
    bool EnabledPose(BodyId body, Vector2& position, float& angle) const;
    Vector2 WorldCenter(BodyId body) const;
    Vector2 LocalCenter(BodyId body) const;
    Vector2 WorldPoint(BodyId body, Vector2 localPoint) const;

    void SetLinearVelocity(BodyId body, Vector2 velocity);
    Vector2 LinearVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float radiansPerSecond);
    float AngularVelocity(BodyId body) const;
    // Velocity, angular velocity (radians per second) and world centre of mass
    // in one look (contact records want all three); false, and nothing written,
    // for an absent body.
    bool Motion(BodyId body, Vector2& velocity, float& angularVelocity, Vector2& center) const;

    // Forces and torques act over the next step and are then cleared.
    void ApplyForce(BodyId body, Vector2 force, Vector2 worldPoint);
    void ApplyForceToCenter(BodyId body, Vector2 force);
    void ApplyTorque(BodyId body, float torque);
    void ApplyLinearImpulse(BodyId body, Vector2 impulse, Vector2 worldPoint);
    void ApplyLinearImpulseToCenter(BodyId body, Vector2 impulse);
    void ApplyAngularImpulse(BodyId body, float impulse);

    void SetAwake(BodyId body, bool awake);
    bool IsAwake(BodyId body) const;
    void SetSleepingAllowed(BodyId body, bool allowed);

    // > 0 fixes the mass; 0 goes back to the shapes' densities.
    void SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    float Inertia(BodyId body) const;  // about the centre of mass
    void SetGravityScale(BodyId body, float scale);
    float GravityScale(BodyId body) const;
    void SetLinearDamping(BodyId body, float damping);
    float LinearDamping(BodyId body) const;
    void SetAngularDamping(BodyId body, float damping);
    float AngularDamping(BodyId body) const;
    void SetFixedRotation(BodyId body, bool fixed);
    bool IsFixedRotation(BodyId body) const;
    void SetBullet(BodyId body, bool bullet);
    bool IsBullet(BodyId body) const;
    void SetUser(BodyId body, UserHandle user);
    UserHandle User(BodyId body) const;

    // The body's shapes in creation order.
    std::span<const ShapeId> Shapes(BodyId body) const;

    // --- Shapes ----------------------------------------------------------

    // A degenerate geometry (fewer than three distinct points, no size) gives
    // a valid shape with no fixtures; SetGeometry may give it some later.
    ShapeId CreateShape(BodyId body, const ShapeGeometry& geometry, const ShapeDef& def = {});
    void Destroy(ShapeId shape);
    bool IsValid(ShapeId shape) const;

    // Rebuilds the shape's fixtures (keeping id and settings), e.g. with
    // Scaled(geometry, newScale) when its object is scaled.
    void SetGeometry(ShapeId shape, const ShapeGeometry& geometry);
    const ShapeGeometry* Geometry(ShapeId shape) const;
    // How many convex Box2D fixtures the geometry became.
    int PieceCount(ShapeId shape) const;
    BodyId Body(ShapeId shape) const;

    void SetEnabled(ShapeId shape, bool enabled);
    bool IsEnabled(ShapeId shape) const;
    void SetSensor(ShapeId shape, bool sensor);
    bool IsSensor(ShapeId shape) const;
    void SetLayer(ShapeId shape, int layer);
    int Layer(ShapeId shape) const;
    void SetDensity(ShapeId shape, float density);
    void SetFriction(ShapeId shape, float friction);
    void SetRestitution(ShapeId shape, float restitution);
    void SetUser(ShapeId shape, UserHandle user);
    UserHandle User(ShapeId shape) const;
    const ShapeDef* Def(ShapeId shape) const;

    // The shape's current touching contacts, one entry per point, seen from
    // the shape (the normal points from the other shape towards it); sensor
    // overlaps have no points. Fills `out` in the other shape's slot order and
    // returns how many it wrote.
    int GetContacts(ShapeId shape, std::span<ShapeContact> out) const;
    // The same for all of a body's shapes.
    int GetContacts(BodyId body, std::span<ShapeContact> out) const;
    // All of a body's contact points as the world keeps them (by its own
    // shape's slot, then the other's), without a copy: valid until the next
    // contact query or change.
    std::span<const ShapeContact> ContactsOf(BodyId body) const;
    // Changes whenever a contact query could read differently: the contacts,
    // or any body's pose, velocity or centre of mass. What a caller builds from
    // the queries holds until then.
    std::uint64_t ContactQueryVersion() const { return contactsVersion_ + motionVersion_; }

    // --- Joints ----------------------------------------------------------

    // Null when a body is absent or both sides are the same.
    JointId CreateJoint(const JointDef& def);
    void Destroy(JointId joint);
    bool IsValid(JointId joint) const;
    // The definition as it stands (automatic parts settled, setters applied).
    const JointDef* Def(JointId joint) const;
    // Rebuilds the joint from a new definition under the same id; false (and
    // the joint unchanged) when the definition's bodies are not usable.
    bool Redefine(JointId joint, const JointDef& def);
    void SetEnabled(JointId joint, bool enabled);
    bool IsEnabled(JointId joint) const;

    // Hinges and wheels.
    void EnableMotor(JointId joint, bool enabled);
    void SetMotorSpeedDeg(JointId joint, float degreesPerSecond);
    void SetMaxMotorTorque(JointId joint, float torque);
    float JointAngleDeg(JointId joint) const;
    float JointSpeedDeg(JointId joint) const;  // degrees per second
    // Hinges.
    void EnableLimit(JointId joint, bool enabled);
    void SetLimitsDeg(JointId joint, float lowerDeg, float upperDeg);
    // Springs.
    void SetSpringLength(JointId joint, float length);
    void SetSpringFrequency(JointId joint, float frequencyHz, float dampingRatio);

    // --- Queries (physics_queries.cpp) -----------------------------------

    // Shapes overlapping a box turned by `angle` radians about its centre.
    // Fills `out` in slot order, returns how many it wrote.
    int OverlapBox(Vector2 center, Vector2 size, float angle, const QueryFilter& filter,
                   std::span<ShapeId> out) const;
    std::vector<ShapeId> OverlapBox(Vector2 center, Vector2 size, float angle,
                                    const QueryFilter& filter = {}) const;
    // Shapes overlapping `shape`, other than itself.
    int OverlapShape(ShapeId shape, const QueryFilter& filter, std::span<ShapeId> out) const;
    std::vector<ShapeId> OverlapShape(ShapeId shape, const QueryFilter& filter = {}) const;

    // The nearest shape along the ray, within maxDistance. A shape the ray
    // starts inside of is not hit. Ties go to the lower slot.
    std::optional<RayHit> RayCast(Vector2 origin, Vector2 direction, float maxDistance,
                                  const QueryFilter& filter = {}) const;
    // Every shape along the ray, nearest first, each once (where it is first
    // met). Fills `out`, returns how many it wrote.
    int RayCastAll(Vector2 origin, Vector2 direction, float maxDistance, const QueryFilter& filter,
                   std::span<RayHit> out) const;
    std::vector<RayHit> RayCastAll(Vector2 origin, Vector2 direction, float maxDistance,
                                   const QueryFilter& filter = {}) const;

    ShapeDistance Distance(ShapeId a, ShapeId b) const;

  private:
    // Box2D's objects and the records that tie ids to them
    // (physics_world_state.h, seen only by the world's own sources).
    struct State;
    struct BodyRecord;
    struct ShapeRecord;
    struct JointRecord;

    // The body, its mass brought up to date first: what every read or change of a body's state
    // goes through.
    b2Body* BodyOf(BodyId id) const;
    b2Body* Resolve(BodyId id) const;  // null id: the ground
    // The body as it is, for adding and removing fixtures (which leave its mass pending).
    b2Body* FixtureBody(BodyId id) const;
    ContactSide SideOf(const b2Fixture& fixture) const;
    void AttachFixtures(ShapeId id, ShapeRecord& shape);
    void DetachFixtures(ShapeRecord& shape);
    // Marks the body's mass as pending: a line of hundreds of pieces gains or loses them one by
    // one, and working the mass out over all of them each time is quadratic. The mass is worked
    // out once, before anything reads or moves the body and before each step.
    void RefreshMass(BodyId id);
    void ApplyPendingMass(const BodyRecord& body) const;
    void ApplyAllPendingMass();
    static constexpr std::uint32_t kAnyShape = 0xFFFFFFFFu;
    int GetContactsOf(BodyId body, std::uint32_t shapeIndex, std::span<ShapeContact> out) const;
    void DropJoint(JointId id, JointRecord& joint);
    void RebuildJoint(JointRecord& joint);
    void TakeOutNonFinite();
    // Puts to sleep each island whose bodies all stayed at rest for Box2D's time to sleep,
    // whether or not its overlaps are solved (resting_islands.cpp).
    void SleepRestingIslands(float dt);
    // Code moved or pushed the body: its rest starts again, as Box2D's own sleep timer does.
    void Stir(BodyId id);
    bool Passes(const b2Fixture& fixture, const QueryFilter& filter) const;
    // Adds to scratchShapes_ the shapes whose fixtures overlap `query` at `xf`.
    void CollectOverlaps(const b2Shape& query, const b2Transform& xf, const QueryFilter& filter,
                         std::uint32_t skipShape) const;
    int SortedShapesInto(std::span<ShapeId> out) const;
    // Fills scratchHits_, nearest first, one per shape.
    void CollectRayHits(Vector2 origin, Vector2 direction, float maxDistance,
                        const QueryFilter& filter, bool nearestOnly) const;

    WorldDef def_;
    LayerMatrix layers_;
    std::unique_ptr<State> state_;
    std::vector<BodyId> pendingMass_;
    // Union-find over body slots and each island's verdict, reused by SleepRestingIslands.
    std::vector<std::uint32_t> restIslands_;
    std::vector<char> restlessIslands_;

    // Reused by queries, so that a query allocates nothing once warm.
    mutable std::vector<ShapeId> scratchShapes_;
    mutable std::vector<RayHit> scratchHits_;
    // Contacts change only in a step or when fixtures, bodies or their types go: this counts
    // those, so that each body's contacts are gathered and sorted once while it stands (a line
    // wears on every touch: each of its touching bodies asks for the line's contacts, and the
    // bodies on it for theirs, in turns).
    std::uint64_t contactsVersion_ = 0;
    // Counts what changes a body's velocity, pose or centre of mass between steps.
    std::uint64_t motionVersion_ = 0;
    struct GatheredContacts {
        std::uint64_t version = ~std::uint64_t{0};
        std::uint32_t generation = 0;
        std::uint32_t first = 0;  // in gatheredContacts_
        std::uint32_t count = 0;
    };
    mutable std::vector<GatheredContacts> gathered_;  // by body slot
    mutable std::uint64_t gatheredVersion_ = ~std::uint64_t{0};
    mutable std::vector<ShapeContact> gatheredContacts_;  // the bodies' runs, one after another
    mutable std::vector<ContactPoint> scratchPoints_;
};

}  // namespace pomki
