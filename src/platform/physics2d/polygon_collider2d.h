#pragma once

#include <span>
#include <vector>

#include "platform/physics2d/collider2d.h"

namespace pomki {

// One or more closed outlines in the object's frame (plus offset). An outline
// may be concave, run either way round, repeat points and line them up (a
// drawn line's outline does all of these): it is split into convex pieces.
// One with fewer than three distinct points has no shape, and is no error.
class PolygonCollider2D : public Collider2D {
    POMKI_COMPONENT(PolygonCollider2D, Collider2D)
  public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Drops outlines past `count`, adds empty ones up to it.
    void SetPathCount(int count);
    // An empty outline for an index out of range.
    std::vector<Vector2> GetPath(int index) const;
    // Replaces outline `index`, adding empty ones before it when needed.
    void SetPath(int index, std::span<const Vector2> points);
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vector2>> paths);

    static void Describe(ClassBuilder<PolygonCollider2D>& c);

  protected:
    void BuildGeometry(std::vector<ShapeGeometry>& out) const override;

  private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace pomki
