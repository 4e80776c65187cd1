/*
 * Fronts one server body and keeps it in step with its object's transform. Setters store the value
 * first and pass it on if the body exists, so settings made before Awake go into the body
 * definition there. In a step, PhysicsSystem calls PushPose, steps the server, then calls EndMove,
 * HasMoved, WritePose and AfterWriteBack. The pose last exchanged is remembered on both sides,
 * which is how a change made by code is told from one made by the simulation. The component speaks
 * degrees, the server radians.
 */
#include "platform/physics2d/rigidbody2d.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/contact_points.h"
#include "platform/physics2d/physics_system.h"

namespace pomki {

POMKI_REGISTER(Rigidbody2D);

namespace {

// Keeps a mass set by hand above 0, the value that asks the server for automatic mass.
constexpr float kMinMass = 1e-4f;

// A value outside the enum ends up as Dynamic too.
BodyType ToServer(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return BodyType::Kinematic;
        case RigidbodyType2D::Static:
            return BodyType::Static;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return BodyType::Dynamic;
}

}  // namespace

void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& c) {
    c.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Property("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::SetUseAutoMass);
    FiniteProperty<&Rigidbody2D::mass, &Rigidbody2D::SetMass>(c, "mass");
    FiniteProperty<&Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale>(c, "gravityScale");
    FiniteProperty<&Rigidbody2D::drag, &Rigidbody2D::SetDrag>(c, "drag");
    FiniteProperty<&Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag>(c, "angularDrag");
    c.Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode,
                  &Rigidbody2D::SetCollisionDetectionMode);
    FiniteProperty<&Rigidbody2D::sharedMaterial, &Rigidbody2D::SetSharedMaterial>(c,
                                                                                  "sharedMaterial");
    FiniteProperty<&Rigidbody2D::velocity, &Rigidbody2D::SetVelocity>(c, "velocity");
    FiniteProperty<&Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity>(
        c, "angularVelocity");
    c.Method("Sleep", &Rigidbody2D::Sleep).Method("WakeUp", &Rigidbody2D::WakeUp);
}

// Null before Awake, without a physics system, and after OnDestroy or Forget. Callers test it and
// then work on the stored fields alone.
PhysicsWorld* Rigidbody2D::server() const {
    return system_ && !body_.IsNull() ? &system_->server() : nullptr;
}

// --- lifecycle ---------------------------------------------------------------

void Rigidbody2D::Awake() {
    World* world = gameObject()->world();
    system_ = world ? world->GetSystem<PhysicsSystem>() : nullptr;
    if (!system_) {
        Log::Warning("Rigidbody2D on \"" + gameObject()->path() +
                     "\" has no physics system to live in");
        return;
    }
    Vector3 p = transform().position();
    float degrees = transform().rotationZ();
    BodyDef def;
    def.type = ToServer(bodyType_);
    def.position = {p.x, p.y};
    def.angle = degrees * mathf::kDeg2Rad;
    def.linearVelocity = velocity_;
    def.angularVelocity = angularVelocity_ * mathf::kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.mass = useAutoMass_ ? 0.0f : mass_;
    def.fixedRotation = freezeRotation_;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = false;  // until OnEnable
    body_ = system_->server().CreateBody(def);
    system_->MapBody(body_, this);
    system_->Add(*this);
    // Colliders below that stood alone, or belonged to a body further up, are now its.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) c->MarkDirty();
    // Notes the pose the body was just made with, so that the first PushPose does not take it for
    // a change.
    poseVersion_ = transform().version();
    poseWritten_ = {p.x, p.y};
    degreesWritten_ = degrees;
    bodyPosition_ = def.position;
    bodyAngle_ = def.angle;
}

// live_ follows the component and simulated_ the setting; the server body is enabled only when
// both hold.
void Rigidbody2D::OnEnable() {
    live_ = true;
    if (PhysicsWorld* w = server()) w->SetEnabled(body_, simulated_);
}

void Rigidbody2D::OnDisable() {
    live_ = false;
    if (PhysicsWorld* w = server()) w->SetEnabled(body_, false);
}

void Rigidbody2D::OnDestroy() {
    if (!system_) return;
    // The server takes the body's shapes and joints with it; the colliders
    // find another body (or stand alone) at the next sync.
    std::vector<Collider2D*> colliders = std::move(colliders_);
    // The list is taken over first and left empty, so nothing done to the colliders below can
    // alter the list being walked.
    colliders_.clear();
    system_->server().Destroy(body_);
    // Needs the id to find the slot, so body_ is cleared only after this.
    system_->MapBody(body_, nullptr);
    system_->Remove(*this);
    body_ = {};
    for (Collider2D* c : colliders) {
        // The shapes went with the body, so their ids are dropped here and the collider is marked
        // to be built anew.
        c->body_ = nullptr;
        c->shapes_.clear();
        c->builtOn_ = {};
        c->MarkDirty();
    }
    body_ = {};
    system_ = nullptr;
}

// Called by the system's destructor. It makes no server call, and with system_ null a later
// OnDestroy returns at once.
void Rigidbody2D::Forget() {
    body_ = {};
    system_ = nullptr;
    colliders_.clear();
    live_ = false;
}

// --- settings ----------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (PhysicsWorld* w = server()) {
        w->SetType(body_, ToServer(type));
        // A body that slept under its old type would otherwise stay asleep; a static one has
        // nothing to wake for.
        if (type != RigidbodyType2D::Static) w->SetAwake(body_, true);
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    PhysicsWorld* w = server();
    // While the component is disabled only the setting is stored; OnEnable applies it.
    if (!w || !live_) return;
    w->SetEnabled(body_, simulated);
    if (simulated) w->SetAwake(body_, true);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    ApplyMass();
}

float Rigidbody2D::mass() const {
    PhysicsWorld* w = server();
    // For a body that is not dynamic this is the mass as set, not what the server holds.
    if (!w || bodyType_ != RigidbodyType2D::Dynamic) return mass_;
    // Densities count only once the colliders' shapes are in.
    if (useAutoMass_) system_->Settle();
    return w->Mass(body_);
}

void Rigidbody2D::SetMass(float mass) {
    if (!IsFinite(mass)) {
        Log::Warning("Rigidbody2D on \"" + gameObject()->path() + "\": ignored a non-finite mass");
        return;
    }
    // Both 0 and -5 become 0.0001. The value is stored even while automatic mass is on and takes
    // effect once that is turned off.
    mass_ = std::max(mass, kMinMass);
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    // Automatic mass is asked for with 0, as in Awake.
    if (PhysicsWorld* w = server()) w->SetMass(body_, useAutoMass_ ? 0.0f : mass_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!IsFinite(scale)) return;
    gravityScale_ = scale;
    if (PhysicsWorld* w = server()) {
        w->SetGravityScale(body_, scale);
        // A body held still falls asleep; new gravity must wake it, or it hangs in the air.
        w->SetAwake(body_, true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    if (!IsFinite(drag)) return;
    // Negative drag would speed the body up, so it is raised to 0.
    drag_ = std::max(drag, 0.0f);
    if (PhysicsWorld* w = server()) w->SetLinearDamping(body_, drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!IsFinite(drag)) return;
    angularDrag_ = std::max(drag, 0.0f);
    if (PhysicsWorld* w = server()) w->SetAngularDamping(body_, angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (PhysicsWorld* w = server()) w->SetFixedRotation(body_, freeze);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (PhysicsWorld* w = server())
        w->SetBullet(body_, mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSharedMaterial(PhysicsMaterial2DRef material) {
    material_ = std::move(material);
    for (Collider2D* c : colliders_) c->MarkDirty();
}

// --- motion ------------------------------------------------------------------

Vector2 Rigidbody2D::velocity() const {
    PhysicsWorld* w = server();
    // The simulation changes the server's velocity, while velocity_ holds only the last one set.
    return w ? w->LinearVelocity(body_) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!IsFinite(velocity)) return;
    velocity_ = velocity;
    if (PhysicsWorld* w = server()) w->SetLinearVelocity(body_, velocity);
}

float Rigidbody2D::angularVelocity() const {
    PhysicsWorld* w = server();
    return w ? w->AngularVelocity(body_) * mathf::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!IsFinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (PhysicsWorld* w = server())
        w->SetAngularVelocity(body_, degreesPerSecond * mathf::kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
    PhysicsWorld* w = server();
    // The body's own pose; a transform changed by code shows here only after the next push.
    return w ? w->Position(body_) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    PhysicsWorld* w = server();
    return w ? w->Angle(body_) * mathf::kRad2Deg : transform().rotationZ();
}

// Goes through the transform, keeping z, and pushes at once so that position() agrees. On a
// disabled body the change waits in the transform until a push after OnEnable.
void Rigidbody2D::SetPosition(Vector2 position) {
    Vector3 p = transform().position();
    transform().SetPosition({position.x, position.y, p.z});
    if (system_ && live_) PushPose(0);
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotationZ(degrees);
    if (system_ && live_) PushPose(0);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    PhysicsWorld* w = server();
    if (!w) return position();
    // New or changed colliders shift the centre of mass, so they are built before it is read.
    system_->Settle();
    return w->WorldCenter(body_);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    PhysicsWorld* w = server();
    if (!w) return;
    if (mode == ForceMode2D::Impulse) {
        system_->Settle();  // the change of speed depends on the mass
        w->ApplyLinearImpulseToCenter(body_, force);
    } else {
        // A plain force needs no Settle: it acts during the step, and Sync refreshes the colliders
        // before that.
        w->ApplyForceToCenter(body_, force);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    PhysicsWorld* w = server();
    if (!w) return;
    system_->Settle();  // the turn it gives depends on the centre of mass
    if (mode == ForceMode2D::Impulse) {
        w->ApplyLinearImpulse(body_, force, position);
    } else {
        w->ApplyForce(body_, force, position);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    PhysicsWorld* w = server();
    if (!w) return;
    if (mode == ForceMode2D::Impulse) {
        system_->Settle();  // the change of spin depends on the inertia
        w->ApplyAngularImpulse(body_, torque);
    } else {
        w->ApplyTorque(body_, torque);
    }
}

// Only records the target; PushPose turns it into a velocity at the next step. Of several calls
// before a step the last one counts.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (!IsFinite(position)) return;
    moveTarget_ = position;
    movePending_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!IsFinite(degrees)) return;
    rotateTarget_ = degrees;
    rotatePending_ = true;
}

void Rigidbody2D::Sleep() {
    if (PhysicsWorld* w = server()) w->SetAwake(body_, false);
}

void Rigidbody2D::WakeUp() {
    if (PhysicsWorld* w = server()) w->SetAwake(body_, true);
}

bool Rigidbody2D::IsSleeping() const {
    PhysicsWorld* w = server();
    // Without a server body the answer is false.
    return w && !w->IsAwake(body_);
}

int Rigidbody2D::GetContacts(std::span<ContactPoint2D> contacts) const {
    PhysicsWorld* w = server();
    if (!w || contacts.empty()) return 0;
    // The scratch span is as long as the caller's, which bounds the contacts asked for. It is
    // shared with other queries, so it must be used up before another one runs.
    std::span<ShapeContact> found = system_->ContactScratch(contacts.size());
    int n = w->GetContacts(body_, found);
    // The same for every contact, so it is taken once outside the loop.
    BodyMotion self = MotionNow(*w, body_);
    for (int i = 0; i < n; ++i) {
        FillContactPoint(contacts[i], *system_, found[i].point, found[i].shape, body_,
                         found[i].other, self, MotionNow(*w, found[i].other.body));
    }
    return n;
}

// --- keeping body and transform together -------------------------------------

void Rigidbody2D::PushPose(float stepDt) {
    // Returns before the version is noted, so an edit made while disabled is still seen as new
    // later.
    if (!live_ || body_.IsNull()) return;
    PhysicsWorld& w = system_->server();
    uint64_t version = transform().version();
    // An unchanged version means the transform was not touched, which spares reading the pose. A
    // changed one is not proof of a move, so the values are compared as well.
    if (version != poseVersion_) {
        poseVersion_ = version;
        Vector3 p = transform().position();
        float degrees = transform().rotationZ();
        // Exactly where the body last put it: the body keeps its own, finer pose.
        if (p.x != poseWritten_.x || p.y != poseWritten_.y || degrees != degreesWritten_) {
            poseWritten_ = {p.x, p.y};
            degreesWritten_ = degrees;
            // HasMoved compares with these, so a pose that was just pushed does not count as
            // movement by the simulation.
            bodyPosition_ = {p.x, p.y};
            bodyAngle_ = degrees * mathf::kDeg2Rad;
            // A non-finite pose takes the body out of the simulation (with a log line).
            w.SetTransform(body_, bodyPosition_, bodyAngle_);
            // A sleeping body moved into the air would otherwise hang there.
            if (bodyType_ == RigidbodyType2D::Dynamic) w.SetAwake(body_, true);
        }
    }
    // Syncs outside a step end here, since a move needs a step length to work out its velocity.
    if (stepDt <= 0) return;
    // Taken before a move replaces the velocities, so these are the ones the body brings to the
    // step.
    stepVelocity_ = w.LinearVelocity(body_);
    stepAngularVelocity_ = w.AngularVelocity(body_);
    if (!movePending_ && !rotatePending_) return;
    // A move is a velocity that gets there in one step, given back afterwards.
    if (bodyType_ != RigidbodyType2D::Static && w.IsEnabled(body_)) {
        keptVelocity_ = stepVelocity_;
        keptAngularVelocity_ = stepAngularVelocity_;
        // Linear and angular are noted apart, so that EndMove gives back only what was replaced;
        // after a lone MovePosition the spin keeps what the step did to it.
        movingLinear_ = movePending_;
        movingAngular_ = rotatePending_;
        // From (1, 0) to (3, 0) with a step of 0.02 s gives a velocity of (100, 0).
        if (movePending_)
            w.SetLinearVelocity(body_, (1.0f / stepDt) * (moveTarget_ - w.Position(body_)));
        // The difference is not wrapped: from 350 to 10 degrees the body turns back through 340.
        if (rotatePending_)
            w.SetAngularVelocity(body_,
                                 (rotateTarget_ * mathf::kDeg2Rad - w.Angle(body_)) / stepDt);
        w.SetAwake(body_, true);
        moving_ = true;
    }
    // Cleared even when the body is static or not enabled, so an old target does not fire in a
    // later step.
    movePending_ = rotatePending_ = false;
}

// Puts back the velocity from before the move, so whatever the step did to a replaced velocity is
// dropped.
void Rigidbody2D::EndMove() {
    if (!moving_) return;
    moving_ = false;
    PhysicsWorld* w = server();
    if (!w) return;
    if (movingLinear_) w->SetLinearVelocity(body_, keptVelocity_);
    if (movingAngular_) w->SetAngularVelocity(body_, keptAngularVelocity_);
}

bool Rigidbody2D::HasMoved() const {
    if (!live_ || body_.IsNull() || bodyType_ == RigidbodyType2D::Static) return false;
    const PhysicsWorld& w = system_->server();
    if (!w.IsEnabled(body_)) return false;
    // An exact comparison: a resting body whose pose has not changed at all costs no transform
    // write.
    return w.Position(body_) != bodyPosition_ || w.Angle(body_) != bodyAngle_;
}

// Call only after HasMoved returned true, since system_ is not checked here. Setting the transform
// also carries the children along, so a parent must be written before bodies nested in it.
void Rigidbody2D::WritePose() {
    const PhysicsWorld& w = system_->server();
    bodyPosition_ = w.Position(body_);
    bodyAngle_ = w.Angle(body_);
    Transform& t = transform();
    t.SetPosition({bodyPosition_.x, bodyPosition_.y, t.position().z});
    t.SetRotationZ(bodyAngle_ * mathf::kRad2Deg);
}

// Reads the values back from the transform because they may differ slightly from the body's own
// after conversion and nesting. Without this the next PushPose would take the write for an edit
// and send the rounded pose to the server. It has to follow every WritePose, as a parent written
// later would change the version again.
void Rigidbody2D::AfterWriteBack() {
    Transform& t = transform();
    poseVersion_ = t.version();
    Vector3 p = t.position();
    poseWritten_ = {p.x, p.y};
    degreesWritten_ = t.rotationZ();
    // Its colliders moved with it and stay where they were on the body.
    for (Collider2D* c : colliders_) c->poseVersion_ = c->transform().version();
}

}  // namespace pomki
