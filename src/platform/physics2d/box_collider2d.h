#pragma once

#include "platform/physics2d/collider2d.h"

namespace pomki {

// A box of full width and height `size`, centred on the object's origin
// (plus offset), turned with the object.
class BoxCollider2D : public Collider2D {
    POMKI_COMPONENT(BoxCollider2D, Collider2D)
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    static void Describe(ClassBuilder<BoxCollider2D>& c);

  protected:
    void BuildGeometry(std::vector<ShapeGeometry>& out) const override;

  private:
    Vector2 size_{1, 1};
};

}  // namespace pomki
