#pragma once

#include "platform/render/vec2.h"

namespace pomki {

// A 2D affine map: rotation, scale and shear followed by a translation.
//   x' = a x + c y + tx
//   y' = b x + d y + ty
// Shapes, textures and text are given in a local space (y-up) and reach the target's pixels
// (y-down, origin at the top left) through one of these; the caller composes it from the
// object's transform and its camera's matrix.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static Affine Identity() { return {}; }
    static Affine Translate(Vec2 offset);
    // Counter-clockwise by `radians` in a y-up frame.
    static Affine Rotate(float radians);
    static Affine Scale(Vec2 factors);
    static Affine Scale(float factor) { return Scale({factor, factor}); }
    // Scale, then rotate, then translate: an object's transform.
    static Affine TRS(Vec2 translation, float radians, Vec2 scale);

    // An orthographic camera: `center` at the middle of a width x height target, `halfHeight`
    // world units from the middle to the top edge, y-up world to y-down pixels.
    static Affine Camera(Vec2 center, float halfHeight, int width, int height);
    // Screen coordinates with the origin at the bottom left (the engine's UI and input space) to
    // pixels of a target `height` pixels tall.
    static Affine ScreenToPixels(int height);

    // Applies `inner` first, then this.
    Affine operator*(const Affine& inner) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Mean length scale: how many output units one local unit spans.
    float UniformScale() const;
    // The inverse map; a singular map yields the identity.
    Affine Inverse() const;

    bool operator==(const Affine&) const = default;
};

}  // namespace pomki
