/*
 * Holds a collider's outlines and turns each into a polygon for the base class to build. The
 * setters that change the outlines end in GeometryChanged, without which the built shapes would
 * keep the old ones.
 */
#include "platform/physics2d/polygon_collider2d.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(PolygonCollider2D);

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& c) {
    FiniteProperty<&PolygonCollider2D::paths, &PolygonCollider2D::SetPaths>(c, "paths");
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count is taken as 0; a cast to size_t would make it huge.
    paths_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    GeometryChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[index];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
    if (index < 0) return;
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[index].assign(points.begin(), points.end());
    GeometryChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
    paths_ = std::move(paths);
    GeometryChanged();
}

// Adds one polygon per outline, even an empty one. The offset goes into copies of the points, so
// paths_ stays free of it.
void PolygonCollider2D::BuildGeometry(std::vector<ShapeGeometry>& out) const {
    Vector2 offset = this->offset();
    for (const std::vector<Vector2>& path : paths_) {
        PolygonGeometry polygon;
        polygon.path.reserve(path.size());
        for (Vector2 p : path) polygon.path.push_back(p + offset);
        out.push_back(std::move(polygon));
    }
}

}  // namespace pomki
