/*
 * Offers a box's size as a finite, ranged property and appends the box, unturned, to the
 * collider's geometry.
 */
#include "platform/physics2d/box_collider2d.h"

#include "platform/core/content_limits.h"
#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(BoxCollider2D);

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
    FiniteProperty<&BoxCollider2D::size, &BoxCollider2D::SetSize>(c, "size");
    c.Range(-kMaxWorldSize, kMaxWorldSize);
}

void BoxCollider2D::SetSize(Vector2 size) {
    // Stored before GeometryChanged, so that anything it rebuilds reads the new size.
    size_ = size;
    GeometryChanged();
}

void BoxCollider2D::BuildGeometry(std::vector<ShapeGeometry>& out) const {
    out.push_back(BoxGeometry{offset(), size_, 0.0f});
}

}  // namespace pomki
