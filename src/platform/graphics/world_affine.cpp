/*
 * Maps the origin and two unit points, then subtracts the origin's image so translation stays out
 * of the axis terms.
 */
#include "platform/graphics/world_affine.h"

namespace pomki {

Affine LocalToWorld(const Transform& transform) {
    const Vector3 o = transform.TransformPoint({0, 0, 0});
    const Vector3 x = transform.TransformPoint({1, 0, 0});
    const Vector3 y = transform.TransformPoint({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

}  // namespace pomki
