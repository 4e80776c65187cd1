#pragma once

#include "platform/physics2d/collider2d.h"

namespace pomki {

// A circle about the object's origin (plus offset). Scaled unevenly, it
// takes the larger of the two factors.
class CircleCollider2D : public Collider2D {
    POMKI_COMPONENT(CircleCollider2D, Collider2D)
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Describe(ClassBuilder<CircleCollider2D>& c);

  protected:
    void BuildGeometry(std::vector<ShapeGeometry>& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace pomki
