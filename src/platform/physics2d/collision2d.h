#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/tracked.h"

namespace pomki {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point where two colliders touch, seen from one of them ("this" side).
// The normal points from the other collider towards this one: a box resting
// on the ground sees (0, 1), the ground sees (0, -1).
struct ContactPoint2D {
    Vector2 point;         // world position
    Vector2 normal;        // unit, from the other collider towards this one
    float separation = 0;  // metres, negative while they overlap
    // What the solver pushed along the normal in the last step, in N·s: a
    // box of mass m resting on the ground gets about m × 9.8 × 1/60.
    float normalImpulse = 0;
    float tangentImpulse = 0;
    // The other's velocity at the point minus this one's: as the step began in
    // a callback's record, as they move now from GetContacts.
    Vector2 relativeVelocity;
    Ref<Collider2D> collider;         // the other collider
    Ref<Collider2D> otherCollider;    // this collider
    Ref<Rigidbody2D> rigidbody;       // the other collider's body; none for a static collider
    Ref<Rigidbody2D> otherRigidbody;  // this collider's body
};

// Works out a record's points when a callback first reads them.
class CollisionPointSource {
  public:
    virtual void WorkOutPoints(std::vector<ContactPoint2D>& contacts,
                               Vector2& relativeVelocity) const = 0;

  protected:
    ~CollisionPointSource() = default;
};

// What a collision callback receives, as seen from the receiving side. The
// other side's references read as absent when it has been destroyed (an end
// reported after its collider went).
//
// Most callbacks read only who touched them, so the points and the relative
// velocity are worked out on first read, with the same values they would have
// had when the record was made. A copy reads them at once and keeps them.
class Collision2D {
  public:
    Ref<Collider2D> collider;         // the other collider
    Ref<Collider2D> otherCollider;    // the receiving side's collider
    Ref<Rigidbody2D> rigidbody;       // the other collider's body; none for a static collider
    Ref<Rigidbody2D> otherRigidbody;  // the receiving side's body
    Ref<GameObject> gameObject;       // the other collider's object (its name, tag, layer)

    Collision2D() = default;
    Collision2D(const Collision2D& other);
    Collision2D& operator=(const Collision2D& other);
    ~Collision2D() = default;

    // The other's velocity minus the receiving side's, at the first contact
    // point, as they were when the step began (the speed of the impact).
    Vector2 relativeVelocity() const {
        Settle();
        return relativeVelocity_;
    }
    // Empty for an end.
    std::span<const ContactPoint2D> contacts() const {
        Settle();
        return std::span<const ContactPoint2D>(contacts_).first(count_);
    }
    int contactCount() const { return static_cast<int>(count_); }
    const ContactPoint2D& GetContact(int index) const { return contacts()[index]; }
    // Copies the contacts into `out`; returns how many it wrote.
    int GetContacts(std::span<ContactPoint2D> out) const;

    // For whoever makes records: the points come from `source` when first read.
    void SetPending(const CollisionPointSource* source, size_t count);

  private:
    void Settle() const {
        if (!source_) return;
        const CollisionPointSource* source = source_;
        source_ = nullptr;
        if (contacts_.size() < count_) contacts_.resize(count_);
        source->WorkOutPoints(contacts_, relativeVelocity_);
    }

    mutable const CollisionPointSource* source_ = nullptr;
    // Kept at its largest size, so that a reused record allocates nothing once warm.
    mutable std::vector<ContactPoint2D> contacts_;
    mutable Vector2 relativeVelocity_;
    size_t count_ = 0;
};

}  // namespace pomki
