/*
 * Changes a layer pair in both rows, keeping the matrix symmetric; an invalid or unchanged pair
 * returns false untouched.
 */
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

}  // namespace pomki
