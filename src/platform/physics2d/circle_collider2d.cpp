/*
 * Gives the base collider a single circle outline; a new radius counts as a geometry change, so
 * the shape is rebuilt at the next Refresh, where scale is applied too.
 */
#include "platform/physics2d/circle_collider2d.h"

#include "platform/core/content_limits.h"
#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(CircleCollider2D);

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& c) {
    FiniteProperty<&CircleCollider2D::radius, &CircleCollider2D::SetRadius>(c, "radius");
    c.Range(0, kMaxWorldSize);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void CircleCollider2D::BuildGeometry(std::vector<ShapeGeometry>& out) const {
    out.push_back(CircleGeometry{offset(), radius_});
}

}  // namespace pomki
