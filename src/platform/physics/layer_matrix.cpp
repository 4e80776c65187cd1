#include "platform/physics/layer_matrix.h"

namespace pomki {

bool LayerMatrix::Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b) || Collide(a, b) == collide) return false;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
    return true;
}

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return matrix_.Collide(LayerOf(*a), LayerOf(*b));
}

b2Filter LayerContactFilter::FilterFor(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(layer);
    filter.maskBits = 0xFFFF;
    filter.groupIndex = 0;
    return filter;
}

}  // namespace pomki
