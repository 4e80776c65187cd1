/*
 * Builds two-stop gradients and gives a paint's colour at a local point. The factories start from
 * the solid constructor, then set the fields their kind reads; At blends the two colours by the
 * position Parameter returns.
 */
#include "platform/render/paint.h"

namespace pomki {

Paint Paint::Linear(Vec2 start, Rgba8 atStart, Vec2 end, Rgba8 atEnd) {
    Paint p(atStart);
    p.kind = Kind::Linear;
    p.to = atEnd;
    p.start = start;
    p.end = end;
    return p;
}

Paint Paint::Radial(Vec2 center, float radius, Rgba8 atCenter, Rgba8 atRadius) {
    Paint p(atCenter);
    p.kind = Kind::Radial;
    p.to = atRadius;
    p.start = center;
    p.radius = radius;
    return p;
}

float Paint::Parameter(Vec2 local) const {
    switch (kind) {
        case Kind::Solid:
            return 0;
        case Kind::Linear: {
            const Vec2 axis = end - start;
            const float len2 = Dot(axis, axis);
            // Projects onto the axis: with ends (0, 0) and (4, 0), the point (1, 3) gives 4 / 16 =
            // 0.25. Coinciding ends give 0.
            return len2 > 0 ? Dot(local - start, axis) / len2 : 0;
        }
        case Kind::Radial:
            return radius > 0 ? Distance(local, start) / radius : 1;
    }
    return 0;
}

Rgba8 Paint::At(Vec2 local) const {
    if (kind == Kind::Solid) return from;
    return Lerp(from, to, Parameter(local));
}

}  // namespace pomki
