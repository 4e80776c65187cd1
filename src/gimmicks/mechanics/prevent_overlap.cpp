#include "gimmicks/mechanics/prevent_overlap.h"

#include <cmath>
#include <span>

#include "core/layers.h"
#include "platform/core/registry.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(PreventOverlap);

namespace {

// Overlaps up to this deep (metres) are tolerated.
constexpr float kTolerance = 0.1f;
// The object is moved this much beyond the reported separation.
constexpr float kPushBeyond = 1.1f;
constexpr const char* kProhibitAreaName = "ProhibitArea";

}  // namespace

void PreventOverlap::Describe(ClassBuilder<PreventOverlap>& c) {
    c.Field("targetCollider", &PreventOverlap::targetCollider);
}

void PreventOverlap::Awake() {
    _col = GetComponent<Collider2D>();
}

bool PreventOverlap::Overlap() {
    found_ = 0;
    Collider2D* own = _col.get();
    if (!own) return false;
    ContactFilter2D filter;
    filter.useTriggers = false;
    filter.useLayerMask = true;
    filter.layerMask = kPushOutMask;
    found_ = Physics2D::OverlapCollider(*own, filter, std::span(_otherCols));
    return found_ > 0;
}

void PreventOverlap::FixedUpdate() {
    if (!_col || !Overlap()) return;
    // Only the slots this step's query filled: older entries may be long gone or far away.
    for (int i = 0; i < found_; ++i) {
        Collider2D* own = _col.get();
        targetCollider = _otherCols[i];
        Collider2D* other = targetCollider.get();
        if (!own || !other || other == own) continue;
        // A collider of the same body moves along with it: nothing to leave.
        if (own->attachedRigidbody() && other->attachedRigidbody() == own->attachedRigidbody())
            continue;
        if (other->gameObject()->name() == kProhibitAreaName) continue;
        const ColliderDistance2D separation = Physics2D::Distance(*own, *other);
        if (!separation.isOverlapped || std::fabs(separation.distance) <= kTolerance) continue;
        const Vector2 move = separation.normal * (separation.distance * kPushBeyond);
        transform().Translate({move.x, move.y, 0});
    }
}

}  // namespace pomki
