#pragma once

#include <box2d/box2d.h>

#include "platform/physics/layer_matrix.h"

namespace pomki {

// Box2D asks this when two fixtures' bounds first meet (and after a refilter).
// A fixture's filter category carries its layer number, not a bit: Box2D's own
// 16-bit categories cannot hold 32 layers.
class LayerContactFilter final : public b2ContactFilter {
  public:
    explicit LayerContactFilter(const LayerMatrix& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    static b2Filter FilterFor(int layer);
    static int LayerOf(const b2Fixture& fixture) { return fixture.GetFilterData().categoryBits; }

  private:
    const LayerMatrix& matrix_;
};

}  // namespace pomki
