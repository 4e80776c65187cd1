/*
 * Builds a server joint lazily from the component's settings. Setters store a value and raise a
 * flag: Reconnect for a change of body or anchor, Redefine for a setting that leaves the
 * connection alone. Refresh does the work later, once the joint is live and its bodies exist, and
 * takes the concrete definition from the subclass's MakeDef. Awake has to find the system first,
 * since everything that reaches the server goes through it.
 */
#include "platform/physics2d/joint2d.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(Joint2D);

void Joint2D::Describe(ClassBuilder<Joint2D>& c) {
    // A plain field: a reference resolves after the file is read, into the member itself.
    c.Field("connectedBody", &Joint2D::connectedBody_)
        .Property("enableCollision", &Joint2D::enableCollision, &Joint2D::SetEnableCollision);
    FiniteProperty<&Joint2D::anchor, &Joint2D::SetAnchor>(c, "anchor");
    FiniteProperty<&Joint2D::connectedAnchor, &Joint2D::SetConnectedAnchor>(c, "connectedAnchor");
    c.Property("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor,
               &Joint2D::SetAutoConfigureConnectedAnchor);
}

PhysicsWorld* Joint2D::server() const {
    return system_ ? &system_->server() : nullptr;
}

void Joint2D::Reconnect() {
    reconnect_ = true;
}

void Joint2D::Redefine() {
    redefine_ = true;
}

Rigidbody2D* Joint2D::connectedBody() const {
    return connectedBody_.get();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Reconnect();
}

void Joint2D::SetEnableCollision(bool collide) {
    enableCollision_ = collide;
    Redefine();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Reconnect();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    Reconnect();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConnectedAnchor_ = automatic;
    Reconnect();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

// --- lifecycle ---------------------------------------------------------------

void Joint2D::Awake() {
    World* world = gameObject()->world();
    system_ = world ? world->GetSystem<PhysicsSystem>() : nullptr;
    if (system_) system_->Add(*this);
}

void Joint2D::OnEnable() {
    live_ = true;
    // A joint that is already built is switched on again as it stands; one not yet built waits for
    // Refresh, which live_ now lets through.
    if (PhysicsWorld* w = server()) w->SetEnabled(joint_, true);
}

void Joint2D::OnDisable() {
    live_ = false;
    if (PhysicsWorld* w = server()) w->SetEnabled(joint_, false);
}

void Joint2D::OnDestroy() {
    Release();
}

void Joint2D::Release() {
    // Makes a second release harmless, and also one that comes after Forget has dropped the
    // system.
    if (!system_) return;
    system_->server().Destroy(joint_);
    system_->Remove(*this);
    joint_ = {};
    system_ = nullptr;
}

void Joint2D::Forget() {
    // Nothing is called on the system or its server here, unlike in Release; only this side's
    // links are cleared.
    system_ = nullptr;
    joint_ = {};
    live_ = false;
}

// --- building ----------------------------------------------------------------

void Joint2D::Refresh() {
    if (!live_ || !system_) return;
    PhysicsWorld& w = system_->server();
    bool exists = w.IsValid(joint_);
    // A body the joint held went, and the server took the joint with it.
    if (!exists && !joint_.IsNull()) {
        joint_ = {};
        reconnect_ = true;
    }
    // A standing joint is left alone unless a flag asks for work; a missing one always goes on to
    // be built.
    if (exists && !reconnect_ && !redefine_) return;

    Rigidbody2D* own = attachedRigidbody();
    if (!own || own->bodyId().IsNull()) {
        // The flags stay raised on this return, so later calls come back here; warned_ keeps them
        // from repeating the message. The check for the joint's own body below shares it.
        if (!warned_) {
            Log::Warning(std::string(typeName()) + " on \"" + gameObject()->path() +
                         "\" needs a Rigidbody2D on its object");
            warned_ = true;
        }
        return;
    }
    Rigidbody2D* other = connectedBody_.get();
    if (other && other->bodyId().IsNull()) return;  // it joins once its body exists
    // own is not null by now, so a null other, meaning the world, passes this test.
    if (other == own) {
        if (!warned_) {
            Log::Warning(std::string(typeName()) + " on \"" + gameObject()->path() +
                         "\" is connected to its own body");
            warned_ = true;
        }
        return;
    }

    Frame frame;
    frame.own = own->bodyId();
    frame.connected = other ? other->bodyId() : BodyId{};
    // A joint that must be created counts as a new connection, even if only its settings were
    // changed.
    frame.reconnect = reconnect_ || !exists;
    frame.current = exists ? w.Def(joint_) : nullptr;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // Body frames carry no scale, so it is applied here: anchor (0.5, 0) on an object scaled by 2
    // becomes (1, 0).
    frame.ownAnchor = {anchor_.x * scale.x, anchor_.y * scale.y};
    frame.ownAngle = t.rotationZ();
    // Only a new connection moves the connected anchor. On a mere redefinition the bodies may have
    // drifted from their starting pose, and a fresh anchor would make that drift permanent. With
    // no connected body, an unrotated, unscaled object at (3, 0) with anchor (1, 0) gets the world
    // position (4, 0).
    if (autoConnectedAnchor_ && frame.reconnect) {
        Vector3 world = t.TransformPoint(anchor_);
        connectedAnchor_ =
            other ? other->transform().InverseTransformPoint(world).xy() : world.xy();
    }
    if (other) {
        Vector3 s = other->transform().lossyScale();
        frame.connectedAnchor = {connectedAnchor_.x * s.x, connectedAnchor_.y * s.y};
    } else {
        frame.connectedAnchor = connectedAnchor_;
    }

    JointDef def = MakeDef(frame);
    JointCommonDef& common = Common(def);
    common.collideConnected = enableCollision_;
    // live_ was checked at the top, so a joint that gets this far is an enabled one.
    common.enabled = true;
    if (exists) {
        w.Redefine(joint_, def);
    } else {
        joint_ = w.CreateJoint(def);
    }
    if (const JointDef* settled = w.Def(joint_)) Settled(*settled);
    // Lowered only after the build, so that the early returns above leave the request pending.
    reconnect_ = redefine_ = false;
}

}  // namespace pomki
