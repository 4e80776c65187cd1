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

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: spread over the next physics step (N, N·m). Impulse: a kick now (N·s, N·m·s).
enum class ForceMode2D { Force = 0, Impulse = 1 };
// Continuous keeps a fast body from passing through thin ones (a bullet body).
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::pair<const char*, RigidbodyType2D> values[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
};
template <>
struct EnumNames<CollisionDetectionMode2D> {
    static constexpr std::pair<const char*, CollisionDetectionMode2D> values[] = {
        {"Discrete", CollisionDetectionMode2D::Discrete},
        {"Continuous", CollisionDetectionMode2D::Continuous}};
};

// A rigid body: the object's world position and z rotation follow it (dynamic
// and kinematic bodies write their pose back after every physics step), and
// it follows the object when code moves the transform. Colliders on the
// object and on children without a body of their own belong to it.
//
// Units: metres, kilograms, seconds; rotation and angular velocity in
// degrees (per second), counter-clockwise. A body that is not simulated
// stays where its transform puts it and takes part in no contact and no query.
class Rigidbody2D : public Component, public FiniteFields {
    POMKI_COMPONENT(Rigidbody2D, Component)
  public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // Off: the body weighs `mass`. On: its colliders' densities decide.
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    // The body's mass in kg (what the simulation uses, for a dynamic body).
    float mass() const;
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }  // linear damping, 1/s
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    // Used by its colliders that name no material of their own.
    const PhysicsMaterial2DRef& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2DRef material);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose; setting it moves body and object at once.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    Vector2 worldCenterOfMass() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body there over the next physics step, pushing what it meets
    // on the way (the way to drive a kinematic body); its velocity is kept.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    // The current contacts of all its colliders (normals from the other
    // collider towards this body's); returns how many it wrote.
    int GetContacts(std::span<ContactPoint2D> contacts) const;

    // The server body (null before it woke and after it is gone).
    BodyId bodyId() const { return body_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ClassBuilder<Rigidbody2D>& c);

  private:
    friend class PhysicsSystem;
    friend class Collider2D;
    friend class Joint2D;
    friend class ContactDispatcher;

    PhysicsWorld* server() const;
    void ApplyMass();
    // Sync: follows a transform that code moved; starts a pending move.
    void PushPose(float stepDt);
    // After the step: gives back the velocity a move borrowed.
    void EndMove();
    // After the step: whether the body moved, reading the pose it moved to.
    bool HasMoved();
    // Writes the pose HasMoved read to the transform.
    void WritePose();
    // Notes the transforms as they now stand, its colliders' too.
    void AfterWriteBack();
    void Forget();  // the system is going away

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    PhysicsMaterial2DRef material_;
    Vector2 velocity_;           // until the body exists
    float angularVelocity_ = 0;  // degrees per second, until the body exists

    PhysicsSystem* system_ = nullptr;
    size_t rosterIndex_ = 0;
    BodyId body_;
    bool live_ = false;                   // between OnEnable and OnDisable
    std::vector<Collider2D*> colliders_;  // attached, kept by the colliders
    // The pose the body and the transform last agreed on.
    uint64_t poseVersion_ = 0;
    Vector2 poseWritten_;  // as the transform holds it
    float degreesWritten_ = 0;
    Vector2 bodyPosition_{0, 0};  // as the body holds it
    float bodyAngle_ = 0;
    Vector2 movedPosition_{0, 0};  // where the step left it, until written
    float movedAngle_ = 0;
    // A move asked for by MovePosition / MoveRotation, and the step running it.
    bool movePending_ = false;
    bool rotatePending_ = false;
    Vector2 moveTarget_;
    float rotateTarget_ = 0;
    bool moving_ = false;
    bool movingLinear_ = false;
    bool movingAngular_ = false;
    Vector2 keptVelocity_{0, 0};
    float keptAngularVelocity_ = 0;
    // Velocities when the last step began (impact speeds for the callbacks).
    Vector2 stepVelocity_{0, 0};
    float stepAngularVelocity_ = 0;
};

}  // namespace pomki
