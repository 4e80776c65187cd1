/*
 * Copies collision records and hands out their contacts; a copy takes finished points and keeps no
 * link to the source, so it can outlive the callback that received the original.
 */
#include "platform/physics2d/collision2d.h"

#include <algorithm>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

Collision2D::Collision2D(const Collision2D& other) {
    *this = other;
}

Collision2D& Collision2D::operator=(const Collision2D& other) {
    if (this == &other) return *this;
    collider = other.collider;
    otherCollider = other.otherCollider;
    rigidbody = other.rigidbody;
    otherRigidbody = other.otherRigidbody;
    gameObject = other.gameObject;
    // This call settles the other record, so it has to come before relativeVelocity_ is copied,
    // which is read directly and would otherwise be out of date.
    std::span<const ContactPoint2D> points = other.contacts();
    contacts_.assign(points.begin(), points.end());
    relativeVelocity_ = other.relativeVelocity_;
    count_ = other.count_;
    source_ = nullptr;
    return *this;
}

int Collision2D::GetContacts(std::span<ContactPoint2D> out) const {
    std::span<const ContactPoint2D> points = contacts();
    size_t n = std::min(out.size(), points.size());
    std::copy_n(points.begin(), n, out.begin());
    return static_cast<int>(n);
}

void Collision2D::SetPending(const CollisionPointSource* source, size_t count) {
    source_ = source;
    count_ = count;
}

}  // namespace pomki
