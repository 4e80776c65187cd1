/*
 * Builds, chains and inverts 2D affine maps held as two axis columns and a shift, where a product
 * applies its right-hand map first.
 */
#include "platform/render/affine.h"

#include <cmath>

namespace pomki {

Affine Affine::Translate(Vec2 offset) {
    return {1, 0, 0, 1, offset.x, offset.y};
}

Affine Affine::Rotate(float radians) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::Scale(Vec2 factors) {
    return {factors.x, 0, 0, factors.y, 0, 0};
}

Affine Affine::TRS(Vec2 translation, float radians, Vec2 scale) {
    return Translate(translation) * Rotate(radians) * Scale(scale);
}

Affine Affine::Camera(Vec2 center, float halfHeight, int width, int height) {
    // Pixels per world unit: 640 pixels with halfHeight 5 give 64. halfHeight must not be zero.
    const float s = static_cast<float>(height) / (2.0f * halfHeight);
    return {s, 0, 0, -s, width / 2.0f - center.x * s, height / 2.0f + center.y * s};
}

Affine Affine::ScreenToPixels(int height) {
    return {1, 0, 0, -1, 0, static_cast<float>(height)};
}

Affine Affine::operator*(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

float Affine::UniformScale() const {
    // The root of the area scale: factors 2 and 8 give 4. fabs admits mirrored maps, whose
    // determinant is negative.
    return std::sqrt(std::fabs(Determinant()));
}

Affine Affine::Inverse() const {
    const float det = Determinant();
    // Only an exact zero counts as singular; a nearly flat map still inverts, to very large
    // factors.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace pomki
