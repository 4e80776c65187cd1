/*
 * Lets Box2D pair two fixtures only when the layer matrix allows it, with each fixture's filter
 * carrying its layer number.
 */
#include "platform/physics/layer_contact_filter.h"

namespace pomki {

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
