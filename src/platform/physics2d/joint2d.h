#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/finite_fields.h"

namespace pomki {

class PhysicsSystem;
class Rigidbody2D;

// Base of the joints: ties the Rigidbody2D on its own object to the connected
// body, or to a fixed point of the world when there is none. `anchor` is a
// point in the object's own frame (scaled with it); `connectedAnchor` one in
// the connected object's frame, or a world position without a connected
// body. With autoConfigureConnectedAnchor the connected anchor is worked out
// when the joint is connected, so that both anchors start at the same place.
// The joint acts while it is enabled on an active object; it is built at the
// next physics step (or query) after it woke or its connection changed.
class Joint2D : public Component, public FiniteFields {
    POMKI_COMPONENT(Joint2D, Component)
  public:
    Rigidbody2D* connectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    // The body on the joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    // The server joint (null until it is built).
    JointId jointId() const { return joint_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ClassBuilder<Joint2D>& c);

  protected:
    Joint2D() = default;
    explicit Joint2D(bool autoConnectedAnchor) : autoConnectedAnchor_(autoConnectedAnchor) {}

    // Where the joint is being built: the bodies and the anchors in each
    // body's frame (a world position for the world's side).
    struct Frame {
        BodyId own;
        BodyId connected;  // null: the world
        Vector2 ownAnchor{0, 0};
        Vector2 connectedAnchor{0, 0};
        float ownAngle = 0;  // the own body's rotation, degrees
        // Automatic settings are worked out afresh; otherwise they stay as
        // `current` (the joint as it stands) has them.
        bool reconnect = false;
        const JointDef* current = nullptr;
    };
    virtual JointDef MakeDef(const Frame& frame) const = 0;
    // Reads back what the server settled in an automatic definition.
    virtual void Settled(const JointDef&) {}

    PhysicsWorld* server() const;
    // The joint needs building again: with its automatic parts worked out
    // afresh (a new connection) or as it stands (a changed setting).
    void Reconnect();
    void Redefine();

  private:
    friend class PhysicsSystem;

    // Sync: builds the joint when it is due and its bodies exist.
    void Refresh();
    void Release();
    void Forget();  // the system is going away

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;

    PhysicsSystem* system_ = nullptr;
    size_t rosterIndex_ = 0;
    bool live_ = false;
    JointId joint_;
    bool reconnect_ = true;
    bool redefine_ = true;
    bool warned_ = false;
};

}  // namespace pomki
