/*
 * Carries out the world's calls on Box2D by looking an id up in the body, shape or joint table and
 * changing the record together with the Box2D objects behind it. Mass is worked out late: changes
 * queue a body through RefreshMass, and BodyOf or Step settles it before Box2D uses it. Fixtures
 * and bodies carry their record's slot as user data, which leads from Box2D back to the tables.
 * Two counters, contactsVersion_ and motionVersion_, rise when contacts or motion may have
 * changed, so gathered contact data can be seen to be stale. Step settles masses first and
 * publishes contacts last.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/body_mass.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/joint_build.h"
#include "platform/physics/physics_world_state.h"
#include "platform/physics/refused_numbers.h"

namespace pomki {
namespace {

// A refused number leaves the world as it was, with a line saying so.
void WarnOutOfRange(const ShapeGeometry& geometry) {
    // Only logs. Both callers have stored the geometry and built its convex pieces by the time
    // they call this, and carry on afterwards.
    if (!InWorldRange(geometry)) {
        Log::Warning("physics: ignored a shape that is not a number or lies past " +
                     std::to_string(static_cast<int>(kMaxShapeExtent)) + " m of its body");
    }
}

// The switch has no default, so a compiler can point out an enumerator added later and not handled
// here.
b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Static:
            break;
    }
    // Static shares this return with a value cast from outside the enum, which so becomes a body
    // that does not move.
    return b2_staticBody;
}

BodyType FromBox2D(b2BodyType type) {
    switch (type) {
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
        case b2_staticBody:
            break;
    }
    return BodyType::Static;
}

// Keeps a layer usable as a bit number: with layers 0 to 31, a layer of 40 becomes 31 and -3
// becomes 0.
int ClampLayer(int layer) {
    return std::clamp(layer, 0, kLayerCount - 1);
}

// The pointer leads into the variant itself, so it holds only while `convex` stays in place. That
// is enough for CreateFixture, which clones the shape it is given.
const b2Shape* ShapeOf(const ConvexShape& convex) {
    return std::visit([](const auto& s) -> const b2Shape* { return &s; }, convex);
}

}  // namespace

// layers_ is declared before state_ and so exists when State is built with it. The callback
// captures `this`, which stays good because the world can be neither copied nor moved.
PhysicsWorld::PhysicsWorld(const WorldDef& def)
    : def_(def),
      state_(std::make_unique<State>(layers_, [this](const b2Fixture& f) { return SideOf(f); })) {
    // Has to come before the b2World is made, since gravity is read there. Non-finite gravity
    // falls back to the default pull.
    if (!IsFinite(def_.gravity)) def_.gravity = Vector2(0.0f, -9.8f);
    state_->world = std::make_unique<b2World>(ToB2(def_.gravity));
    state_->world->SetAllowSleeping(def_.allowSleep);
    state_->world->SetContinuousPhysics(def_.continuous);
    // Box2D keeps bare pointers to the filter and the listener, so both must live as long as the
    // world they are set on; State holds them beside it.
    state_->world->SetContactFilter(&state_->filter);
    state_->world->SetContactListener(&state_->contacts);
    // A default b2BodyDef is a static body at the origin. The ground has no BodyRecord, so walks
    // over the body table do not meet it; Resolve hands it out for the null id.
    b2BodyDef ground;
    state_->ground = state_->world->CreateBody(&ground);
}

// Defined here, not in the header, because unique_ptr needs the complete State to delete it.
PhysicsWorld::~PhysicsWorld() = default;

const ContactReport& PhysicsWorld::Contacts() const {
    return state_->contacts.report();
}
bool PhysicsWorld::IsValid(BodyId body) const {
    return state_->bodies.Get(body) != nullptr;
}
bool PhysicsWorld::IsValid(ShapeId shape) const {
    return state_->shapes.Get(shape) != nullptr;
}
bool PhysicsWorld::IsValid(JointId joint) const {
    return state_->joints.Get(joint) != nullptr;
}

// --- World ---------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Written as a negated test so that NaN, which fails every comparison, returns too; positive
    // infinity passes it and is caught by IsFinite. Returning before BeginStep leaves the last
    // report standing.
    if (!(dt > 0.0f) || !IsFinite(dt)) return;
    // Shapes and settings changed since the last step have only marked their bodies; the solver
    // needs the real masses and centres.
    ApplyAllPendingMass();
    // A step changes poses and velocities as well as contacts. ContactQueryVersion adds both
    // counters, so raising this one is enough for its callers.
    ++contactsVersion_;
    state_->contacts.BeginStep();
    state_->world->Step(dt, def_.velocityIterations, def_.positionIterations);
    // Runs before Publish because disabling a body ends its contacts, and the listener hears those
    // ends at once.
    TakeOutNonFinite();
    if (def_.allowSleep) SleepRestingIslands(dt);
    state_->contacts.Publish();
}

// Looks at enabled bodies that can move; a static one is not moved by the solver. A single NaN or
// infinity in position, angle or either velocity is enough to disable the body.
void PhysicsWorld::TakeOutNonFinite() {
    for (std::uint32_t i = 0; i < state_->bodies.Capacity(); ++i) {
        BodyRecord* rec = state_->bodies.AtIndex(i);
        if (!rec || !rec->body->IsEnabled() || rec->body->GetType() == b2_staticBody) continue;
        b2Body& b = *rec->body;
        if (IsFinite(b.GetPosition()) && IsFinite(b.GetAngle()) &&
            IsFinite(b.GetLinearVelocity()) && IsFinite(b.GetAngularVelocity()))
            continue;
        Log::Warning("physics: body " + std::to_string(i) +
                     " went non-finite and was taken out of the simulation");
        // Zeroed so that no bad speed is left on the body if it is enabled again. A bad position
        // stays as it is: SetEnabled refuses the body until SetTransform has given it a finite
        // one.
        b.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        b.SetAngularVelocity(0.0f);
        b.SetEnabled(false);
    }
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (!AcceptFinite(IsFinite(gravity), "gravity")) return;
    def_.gravity = gravity;
    state_->world->SetGravity(ToB2(gravity));
}

Vector2 PhysicsWorld::Gravity() const {
    return FromB2(state_->world->GetGravity());
}

// Takes effect at the next Step, which reads both from def_. At least one pass of each is kept:
// (0, -2) becomes (1, 1).
void PhysicsWorld::SetIterations(int velocity, int position) {
    def_.velocityIterations = std::max(1, velocity);
    def_.positionIterations = std::max(1, position);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (!layers_.Set(a, b, collide)) return;
    // Box2D only asks the filter when bounds first meet: make it ask again.
    for (std::uint32_t i = 0; i < state_->shapes.Capacity(); ++i) {
        ShapeRecord* rec = state_->shapes.AtIndex(i);
        // A pair ruled by this matrix entry has one shape on each of the two layers, so the rest
        // can be skipped: for layers 2 and 5, a shape on layer 3 is left alone.
        if (!rec || (rec->def.layer != a && rec->def.layer != b)) continue;
        for (b2Fixture* f : rec->fixtures) f->Refilter();
    }
}

// --- Bodies --------------------------------------------------------------

b2Body* PhysicsWorld::BodyOf(BodyId id) const {
    // Const reads can settle the mass because the pending flags are changeable through a const
    // record. The id stays in pendingMass_, where ApplyAllPendingMass later passes over it unless
    // the body was marked again.
    const BodyRecord* rec = state_->bodies.Get(id);
    if (!rec) return nullptr;
    if (rec->massDirty) ApplyPendingMass(*rec);
    return rec->body;
}

// Leaves pending mass pending. Going through BodyOf while fixtures come and go would work the mass
// out between the changes, which is the cost the marking avoids.
b2Body* PhysicsWorld::FixtureBody(BodyId id) const {
    const BodyRecord* rec = state_->bodies.Get(id);
    return rec ? rec->body : nullptr;
}

// A null id and a stale one differ here: null means the ground, while the id of a destroyed body
// gives nullptr.
b2Body* PhysicsWorld::Resolve(BodyId id) const {
    return id.IsNull() ? state_->ground : BodyOf(id);
}

// Numbers are checked in groups, and one bad number drops its whole group to Box2D's defaults.
// With position (3, 4) and a NaN angle, the body is made at the origin with angle 0, and disabled.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    b2BodyDef bd;
    bd.type = ToBox2D(def.type);
    bool placed = AcceptFinite(IsFinite(def.position) && IsFinite(def.angle), "body position");
    if (placed) {
        bd.position = ToB2(def.position);
        bd.angle = def.angle;
    }
    if (AcceptFinite(IsFinite(def.linearVelocity) && IsFinite(def.angularVelocity),
                     "body velocity")) {
        bd.linearVelocity = ToB2(def.linearVelocity);
        bd.angularVelocity = def.angularVelocity;
    }
    if (AcceptFinite(IsFinite(def.linearDamping) && IsFinite(def.angularDamping) &&
                         IsFinite(def.gravityScale),
                     "body setting")) {
        bd.linearDamping = def.linearDamping;
        bd.angularDamping = def.angularDamping;
        bd.gravityScale = def.gravityScale;
    }
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.awake = def.awake;
    bd.allowSleep = def.allowSleep;
    // A body without a usable place is created all the same, so the caller gets a valid id, but it
    // stays out of the simulation until it is moved and enabled.
    bd.enabled = def.enabled && placed;
    BodyRecord rec;
    rec.body = state_->world->CreateBody(&bd);
    rec.user = def.user;
    // 0 stands for "use the densities", so a negative or non-finite mass falls back to those.
    rec.mass = IsFinite(def.mass) && def.mass > 0.0f ? def.mass : 0.0f;
    BodyId id = state_->bodies.Add(std::move(rec));
    // Its slot, for the walks over Box2D's contacts and joints (resting_islands.cpp).
    state_->bodies.Get(id)->body->GetUserData().pointer = id.index;
    RefreshMass(id);
    return id;
}

void PhysicsWorld::Destroy(BodyId id) {
    BodyRecord* rec = state_->bodies.Get(id);
    if (!rec) return;
    // Box2D destroys the attached joints with the body; their records go too.
    std::vector<JointId> joints = rec->joints;
    // Walks the copy made above, so the loop does not depend on the record's own list while joints
    // are being dropped.
    for (JointId j : joints)
        if (JointRecord* joint = state_->joints.Get(j)) {
            if (joint->joint) {
                // Destroyed and cleared by hand before the body goes; DestroyBody would otherwise
                // free the joint and leave this record with a dangling pointer.
                state_->world->DestroyJoint(joint->joint);
                joint->joint = nullptr;
            }
            DropJoint(j, *joint);
        }
    rec = state_->bodies.Get(id);
    // Ends its contacts (the buffer hears them now) and frees its fixtures.
    ++contactsVersion_;
    // Must come before the records are removed: ending the contacts calls the listener, and SideOf
    // finds a fixture's ids and users through its shape and body records.
    state_->world->DestroyBody(rec->body);
    for (ShapeId s : rec->shapes) state_->shapes.Remove(s);
    state_->bodies.Remove(id);
}

// Marks and queues the body, at most once until the mass is settled: three shapes created in a row
// on a settled body give one entry and one calculation.
void PhysicsWorld::RefreshMass(BodyId id) {
    const BodyRecord* rec = state_->bodies.Get(id);
    if (!rec || rec->massDirty) return;
    rec->massDirty = true;
    ++motionVersion_;  // its centre moves when the mass is next worked out
    pendingMass_.push_back(id);
}

// Brings one body's mass up to date. The order matters: densities are restored first because the
// mass is summed from them, and joint springs come last because the stiffness that gives a wanted
// frequency depends on the mass.
void PhysicsWorld::ApplyPendingMass(const BodyRecord& rec) const {
    rec.massDirty = false;
    if (rec.densitiesZeroed) {
        rec.densitiesZeroed = false;
        // Goes over the whole body, not just the shape that changed, since DetachFixtures zeroes
        // the density of every fixture on it.
        for (ShapeId s : rec.shapes) {
            if (const ShapeRecord* shape = state_->shapes.Get(s))
                for (b2Fixture* f : shape->fixtures) f->SetDensity(shape->def.density);
        }
    }
    ApplyBodyMass(*rec.body, rec.mass);
    for (JointId j : rec.joints) {
        const JointRecord* joint = state_->joints.Get(j);
        if (joint && joint->joint) UpdateJointSprings(*joint->joint, joint->def);
    }
}

void PhysicsWorld::ApplyAllPendingMass() {
    for (BodyId id : pendingMass_) {
        const BodyRecord* rec = state_->bodies.Get(id);
        // An entry can be out of date: the body may have been destroyed since, or settled by
        // BodyOf, or be queued twice because it was settled and marked again in between.
        if (rec && rec->massDirty) ApplyPendingMass(*rec);
    }
    pendingMass_.clear();
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
    b2Body* b = BodyOf(id);
    if (!b || b->GetType() == ToBox2D(type)) return;
    ++contactsVersion_;
    b->SetType(ToBox2D(type));  // wakes it
    ++motionVersion_;
    Stir(id);
    // Box2D's SetType resets the mass from the densities, which would lose a mass fixed through
    // SetMass; marking the body brings that back.
    RefreshMass(id);
}

BodyType PhysicsWorld::GetType(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? FromBox2D(b->GetType()) : BodyType::Static;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    b2Body* b = BodyOf(id);
    if (!b) return;
    // Placing a non-finite body in the broad phase would spread the bad numbers. After
    // TakeOutNonFinite or a refused move, the way back is a finite SetTransform and then this
    // call.
    if (enabled && !(IsFinite(b->GetPosition()) && IsFinite(b->GetAngle()))) {
        Log::Warning("physics: body " + std::to_string(id.index) +
                     " stays out of the simulation: its position is not finite");
        return;
    }
    ++contactsVersion_;
    if (enabled) Stir(id);
    b->SetEnabled(enabled);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b && b->IsEnabled();
}

// Unlike the other setters, a bad value here is not just ignored: the body keeps its old pose but
// is disabled.
void PhysicsWorld::SetTransform(BodyId id, Vector2 position, float angle) {
    b2Body* b = BodyOf(id);
    if (!b) return;
    if (!IsFinite(position) || !IsFinite(angle)) {
        Log::Warning("physics: body " + std::to_string(id.index) +
                     " was moved to a non-finite position and taken out of the simulation");
        b->SetEnabled(false);
        return;
    }
    state_->contacts.SettlePoints();  // the last step's points read where the body was
    b->SetTransform(ToB2(position), angle);
    ++motionVersion_;
    // Box2D leaves a sleeping body's contacts alone, so a body moved while
    // asleep would keep touching what it left behind.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    Stir(id);
}

Vector2 PhysicsWorld::Position(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? FromB2(b->GetPosition()) : Vector2(0.0f, 0.0f);
}

float PhysicsWorld::Angle(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? b->GetAngle() : 0.0f;
}

bool PhysicsWorld::EnabledPose(BodyId id, Vector2& position, float& angle) const {
    b2Body* b = BodyOf(id);
    if (!b || !b->IsEnabled()) return false;
    position = FromB2(b->GetPosition());
    angle = b->GetAngle();
    return true;
}

Vector2 PhysicsWorld::WorldCenter(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? FromB2(b->GetWorldCenter()) : Vector2(0.0f, 0.0f);
}

Vector2 PhysicsWorld::LocalCenter(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? FromB2(b->GetLocalCenter()) : Vector2(0.0f, 0.0f);
}

Vector2 PhysicsWorld::WorldPoint(BodyId id, Vector2 localPoint) const {
    b2Body* b = BodyOf(id);
    return b ? FromB2(b->GetWorldPoint(ToB2(localPoint))) : Vector2(0.0f, 0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vector2 velocity) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(velocity), "velocity")) return;
    b->SetLinearVelocity(ToB2(velocity));
    ++motionVersion_;
    if (velocity != Vector2(0.0f, 0.0f)) Stir(id);  // Box2D wakes the body for a speed only
}

Vector2 PhysicsWorld::LinearVelocity(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? FromB2(b->GetLinearVelocity()) : Vector2(0.0f, 0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float radiansPerSecond) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(radiansPerSecond), "angular velocity")) return;
    b->SetAngularVelocity(radiansPerSecond);
    ++motionVersion_;
    if (radiansPerSecond != 0.0f) Stir(id);
}

float PhysicsWorld::AngularVelocity(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? b->GetAngularVelocity() : 0.0f;
}

bool PhysicsWorld::Motion(BodyId id, Vector2& velocity, float& angularVelocity,
                          Vector2& center) const {
    b2Body* b = BodyOf(id);
    if (!b) return false;
    velocity = FromB2(b->GetLinearVelocity());
    angularVelocity = b->GetAngularVelocity();
    center = FromB2(b->GetWorldCenter());
    return true;
}

// Forces and torques do not raise motionVersion_, because Box2D only adds them up until the next
// step; velocity, pose and centre read the same until then. The impulses below change velocity at
// once and do raise it.
void PhysicsWorld::ApplyForce(BodyId id, Vector2 force, Vector2 worldPoint) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(force) && IsFinite(worldPoint), "force")) return;
    b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    Stir(id);
}

void PhysicsWorld::ApplyForceToCenter(BodyId id, Vector2 force) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(force), "force")) return;
    b->ApplyForceToCenter(ToB2(force), true);
    Stir(id);
}

void PhysicsWorld::ApplyTorque(BodyId id, float torque) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(torque), "torque")) return;
    b->ApplyTorque(torque, true);
    Stir(id);
}

// The change is divided by the mass straight away, so the mass must be current, which BodyOf sees
// to. An impulse of 6 on a 2 kg dynamic body adds 3 m/s; a point off the centre of mass adds spin
// too.
void PhysicsWorld::ApplyLinearImpulse(BodyId id, Vector2 impulse, Vector2 worldPoint) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(impulse) && IsFinite(worldPoint), "impulse")) return;
    b->ApplyLinearImpulse(ToB2(impulse), ToB2(worldPoint), true);
    ++motionVersion_;
    Stir(id);
}

void PhysicsWorld::ApplyLinearImpulseToCenter(BodyId id, Vector2 impulse) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(impulse), "impulse")) return;
    b->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    ++motionVersion_;
    Stir(id);
}

void PhysicsWorld::ApplyAngularImpulse(BodyId id, float impulse) {
    b2Body* b = BodyOf(id);
    if (!b || !AcceptFinite(IsFinite(impulse), "impulse")) return;
    b->ApplyAngularImpulse(impulse, true);
    ++motionVersion_;
    Stir(id);
}

void PhysicsWorld::SetAwake(BodyId id, bool awake) {
    b2Body* b = BodyOf(id);
    if (!b) return;
    b->SetAwake(awake);
    // Putting a body to sleep zeroes its velocities in Box2D, so motion queries can read
    // differently afterwards.
    ++motionVersion_;
    Stir(id);
}

bool PhysicsWorld::IsAwake(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b && b->IsAwake();
}

void PhysicsWorld::SetSleepingAllowed(BodyId id, bool allowed) {
    if (b2Body* b = BodyOf(id)) b->SetSleepingAllowed(allowed);
}

// Goes to the record and not through BodyOf, since a mass still pending would be worked out only
// to be replaced. A negative mass becomes 0 and so returns the body to its densities.
void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRecord* rec = state_->bodies.Get(id);
    if (!rec || !AcceptFinite(IsFinite(mass), "mass")) return;
    rec->mass = std::max(0.0f, mass);
    RefreshMass(id);
}

float PhysicsWorld::Mass(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? b->GetMass() : 0.0f;
}

float PhysicsWorld::Inertia(BodyId id) const {
    b2Body* b = BodyOf(id);
    if (!b) return 0.0f;
    // Box2D gives inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. With mass 2, local centre (3, 0) and inertia 20 about the origin, this gives
    // 20 - 2 * 9 = 2.
    return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    b2Body* b = BodyOf(id);
    if (b && AcceptFinite(IsFinite(scale), "gravity scale")) b->SetGravityScale(scale);
}

float PhysicsWorld::GravityScale(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? b->GetGravityScale() : 0.0f;
}

void PhysicsWorld::SetLinearDamping(BodyId id, float damping) {
    b2Body* b = BodyOf(id);
    if (b && AcceptFinite(IsFinite(damping), "damping")) b->SetLinearDamping(damping);
}

float PhysicsWorld::LinearDamping(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? b->GetLinearDamping() : 0.0f;
}

void PhysicsWorld::SetAngularDamping(BodyId id, float damping) {
    b2Body* b = BodyOf(id);
    if (b && AcceptFinite(IsFinite(damping), "damping")) b->SetAngularDamping(damping);
}

float PhysicsWorld::AngularDamping(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b ? b->GetAngularDamping() : 0.0f;
}

// The early return matters: Box2D's call also stops the body's spin. RefreshMass afterwards puts
// back a fixed mass that the reset has replaced.
void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
    b2Body* b = BodyOf(id);
    if (!b || b->IsFixedRotation() == fixed) return;
    b->SetFixedRotation(fixed);  // Box2D resets the mass here
    ++motionVersion_;
    RefreshMass(id);
}

bool PhysicsWorld::IsFixedRotation(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b && b->IsFixedRotation();
}

void PhysicsWorld::SetBullet(BodyId id, bool bullet) {
    if (b2Body* b = BodyOf(id)) b->SetBullet(bullet);
}

bool PhysicsWorld::IsBullet(BodyId id) const {
    b2Body* b = BodyOf(id);
    return b && b->IsBullet();
}

void PhysicsWorld::SetUser(BodyId id, UserHandle user) {
    if (BodyRecord* rec = state_->bodies.Get(id)) rec->user = user;
    ++contactsVersion_;  // contacts name their sides' users
}

UserHandle PhysicsWorld::User(BodyId id) const {
    const BodyRecord* rec = state_->bodies.Get(id);
    return rec ? rec->user : 0;
}

std::span<const ShapeId> PhysicsWorld::Shapes(BodyId id) const {
    const BodyRecord* rec = state_->bodies.Get(id);
    return rec ? std::span<const ShapeId>(rec->shapes) : std::span<const ShapeId>();
}

// --- Shapes --------------------------------------------------------------

ContactSide PhysicsWorld::SideOf(const b2Fixture& fixture) const {
    // Only the slot is stored on a fixture, so the record is found by index and IdAt turns the
    // slot back into a full id. A slot without a record gives an empty side.
    std::uint32_t index = ContactBuffer::ShapeIndexOf(fixture);
    const ShapeRecord* shape = state_->shapes.AtIndex(index);
    if (!shape) return {};
    const BodyRecord* body = state_->bodies.Get(shape->body);
    return {state_->shapes.IdAt(index), shape->body, shape->def.user, body ? body->user : 0};
}

// Makes one fixture per convex piece from the shape's current def, so callers update def first. A
// shape that already has fixtures is left alone, which keeps them from being doubled. Contacts of
// the new fixtures arise in the next Step, so no version is raised here.
void PhysicsWorld::AttachFixtures(ShapeId id, ShapeRecord& shape) {
    b2Body* body = FixtureBody(shape.body);
    if (!body || !shape.fixtures.empty()) return;
    b2FixtureDef fd;
    fd.friction = shape.def.friction;
    fd.restitution = shape.def.restitution;
    fd.restitutionThreshold = shape.def.restitutionThreshold;
    fd.isSensor = shape.def.sensor;
    fd.filter = LayerContactFilter::FilterFor(shape.def.layer);
    fd.userData.pointer = id.index;
    // Made without density so that Box2D does not redo the body's mass for
    // every piece of a long outline; RefreshMass does it once afterwards.
    fd.density = 0.0f;
    for (const ConvexShape& convex : shape.convex) {
        fd.shape = ShapeOf(convex);
        b2Fixture* f = body->CreateFixture(&fd);
        // Box2D's SetDensity only stores the number; the mass does not change until it is worked
        // out again. Callers follow with RefreshMass.
        f->SetDensity(shape.def.density);
        shape.fixtures.push_back(f);
    }
}

void PhysicsWorld::DetachFixtures(ShapeRecord& shape) {
    b2Body* body = FixtureBody(shape.body);
    // Box2D works the body's mass out again over every fixture left after each one it
    // destroys: a lifted stroke's hundreds of pieces going one by one cost the square of their
    // number. Zeroed densities make each of those passes a skip; the real ones come back when
    // the mass is next worked out. Only on a body that does not turn, whose velocity the
    // passing centres leave exactly as it was.
    const BodyRecord* rec = state_->bodies.Get(shape.body);
    // Box2D corrects linear velocity by the spin times the shift of the centre of mass, which is
    // nothing at zero spin. The flag check saves zeroing again when several shapes go before the
    // mass is settled.
    if (body && rec && !rec->densitiesZeroed && !shape.fixtures.empty() &&
        body->GetAngularVelocity() == 0.0f) {
        // Zeroed densities must go with a pending mass, as ApplyPendingMass is what restores them.
        // Without this, 300 pieces that make up a whole body would cost 299 + 298 + ... + 0 =
        // 44850 piece calculations.
        rec->densitiesZeroed = true;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(0.0f);
        RefreshMass(shape.body);
    }
    // Ends their contacts; the buffer hears it now and reports at the next step.
    if (!shape.fixtures.empty()) ++contactsVersion_;
    if (body)
        for (b2Fixture* f : shape.fixtures) body->DestroyFixture(f);
    // The fixtures have been freed, so these pointers must not be used again; the empty list is
    // also what lets AttachFixtures build anew.
    shape.fixtures.clear();
}

ShapeId PhysicsWorld::CreateShape(BodyId bodyId, const ShapeGeometry& geometry,
                                  const ShapeDef& def) {
    BodyRecord* body = state_->bodies.Get(bodyId);
    if (!body) return {};
    ShapeRecord rec;
    rec.body = bodyId;
    rec.def = def;
    rec.def.layer = ClampLayer(def.layer);
    // Bad material numbers are replaced here, not refused, so the shape is still created: density
    // becomes 0, friction 0.2 and restitution 0.
    if (!IsFinite(rec.def.density) || rec.def.density < 0.0f) rec.def.density = 0.0f;
    if (!IsFinite(rec.def.friction)) rec.def.friction = 0.2f;
    if (!IsFinite(rec.def.restitution)) rec.def.restitution = 0.0f;
    rec.geometry = geometry;
    rec.convex = BuildConvexShapes(geometry);
    WarnOutOfRange(geometry);
    ShapeId id = state_->shapes.Add(std::move(rec));
    // Fetched from the table because `rec` has been moved from; from here on the stored record is
    // the one to change.
    ShapeRecord& shape = *state_->shapes.Get(id);
    body->shapes.push_back(id);
    // A disabled shape keeps its convex pieces without fixtures, ready for SetEnabled to attach
    // them.
    if (shape.def.enabled) AttachFixtures(id, shape);
    RefreshMass(bodyId);
    return id;
}

void PhysicsWorld::Destroy(ShapeId id) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape) return;
    DetachFixtures(*shape);
    if (BodyRecord* body = state_->bodies.Get(shape->body)) {
        std::erase(body->shapes, id);
        RefreshMass(shape->body);
    }
    // Removed last: detaching reports ended contacts, whose sides are looked up through this
    // record.
    state_->shapes.Remove(id);
}

// The id, the def and the place in the body's list stay, but the fixtures are new, so current
// contacts end here and can form again in the next step.
void PhysicsWorld::SetGeometry(ShapeId id, const ShapeGeometry& geometry) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape) return;
    DetachFixtures(*shape);
    shape->geometry = geometry;
    shape->convex = BuildConvexShapes(geometry);
    WarnOutOfRange(geometry);
    if (shape->def.enabled) AttachFixtures(id, *shape);
    RefreshMass(shape->body);
}

const ShapeGeometry* PhysicsWorld::Geometry(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape ? &shape->geometry : nullptr;
}

// Counts the built pieces, not live fixtures, so a disabled shape still reports its number.
int PhysicsWorld::PieceCount(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape ? static_cast<int>(shape->convex.size()) : 0;
}

BodyId PhysicsWorld::Body(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape ? shape->body : BodyId{};
}

// Repeating the current state returns early and so does not break contacts. Enabling reuses the
// stored convex pieces and need not cut the outline again.
void PhysicsWorld::SetEnabled(ShapeId id, bool enabled) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape || shape->def.enabled == enabled) return;
    shape->def.enabled = enabled;
    if (enabled) {
        AttachFixtures(id, *shape);
    } else {
        DetachFixtures(*shape);
    }
    RefreshMass(shape->body);
}

bool PhysicsWorld::IsEnabled(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape && shape->def.enabled;
}

void PhysicsWorld::SetSensor(ShapeId id, bool sensor) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape || shape->def.sensor == sensor) return;
    shape->def.sensor = sensor;
    // Rebuilt rather than flipped, so that a touching pair ends as what it
    // was and begins again as what it is.
    if (shape->def.enabled) {
        // Detach has to come first, as AttachFixtures does nothing while the list is not empty. A
        // disabled shape skips this and takes the new flag when it is next attached.
        DetachFixtures(*shape);
        AttachFixtures(id, *shape);
        RefreshMass(shape->body);
    }
}

bool PhysicsWorld::IsSensor(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape && shape->def.sensor;
}

// Box2D's SetFilterData refilters the fixture itself, so no separate Refilter is needed. On a
// disabled shape the loop is empty, and the stored layer is used when fixtures are made.
void PhysicsWorld::SetLayer(ShapeId id, int layer) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape) return;
    shape->def.layer = ClampLayer(layer);
    for (b2Fixture* f : shape->fixtures)
        f->SetFilterData(LayerContactFilter::FilterFor(shape->def.layer));
}

int PhysicsWorld::Layer(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape ? shape->def.layer : 0;
}

void PhysicsWorld::SetDensity(ShapeId id, float density) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape || !AcceptFinite(IsFinite(density), "density")) return;
    // Kept in def as well as on the fixtures, because ApplyPendingMass restores zeroed densities
    // from def.
    shape->def.density = std::max(0.0f, density);
    for (b2Fixture* f : shape->fixtures) f->SetDensity(shape->def.density);
    RefreshMass(shape->body);
}

// Box2D mixes the two frictions as the square root of their product: 0.2 against 0.8 gives 0.4.
// The walk covers the contacts of the body's other shapes too, where the reset recomputes the mix
// from those fixtures' own values.
void PhysicsWorld::SetFriction(ShapeId id, float friction) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape || !AcceptFinite(IsFinite(friction), "friction")) return;
    shape->def.friction = friction;
    for (b2Fixture* f : shape->fixtures) f->SetFriction(friction);
    // Touching contacts mix friction when they begin; refresh theirs.
    if (b2Body* body = FixtureBody(shape->body))
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->contact->ResetFriction();
}

void PhysicsWorld::SetRestitution(ShapeId id, float restitution) {
    ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape || !AcceptFinite(IsFinite(restitution), "restitution")) return;
    shape->def.restitution = restitution;
    for (b2Fixture* f : shape->fixtures) f->SetRestitution(restitution);
    if (b2Body* body = FixtureBody(shape->body))
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
            e->contact->ResetRestitution();
}

void PhysicsWorld::SetUser(ShapeId id, UserHandle user) {
    if (ShapeRecord* shape = state_->shapes.Get(id)) shape->def.user = user;
    ++contactsVersion_;
}

UserHandle PhysicsWorld::User(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape ? shape->def.user : 0;
}

// Gives the def as stored, after cleaning and setters, which may differ from what CreateShape was
// passed: a layer of 40 reads back as 31.
const ShapeDef* PhysicsWorld::Def(ShapeId id) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    return shape ? &shape->def : nullptr;
}

}  // namespace pomki
