/*
 * Draws a round creature from vector shapes, with a face that morphs between outlines. The
 * outlines are built once in Face and shared by all renderers; each Draw turns time into breathing
 * and blinking, builds one body-to-pixel transform and paints from back to front. DrawEye and
 * DrawMouth blend the shared outlines by the blend shape weights into scratch_, which the next
 * blend overwrites. Limbs are placed by their own bones, apart from the body's transform.
 */
#include "platform/graphics/skinned_mesh_renderer.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/content_limits.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/graphics/rgba.h"
#include "platform/graphics/world_affine.h"
#include "platform/render/stroke.h"

namespace pomki {

namespace {

using mathf::kPi;

// The face is laid out on a body of diameter 1 centred on the origin, then stretched to `size`.
constexpr int kPoints = 48;
constexpr Vec2 kEye{-0.16f, 0.06f};  // the left eye; the right one is its mirror image

// The values are indices into blendShapeWeights, and the first seven also into Face::mouths, so
// their order must not change. kCross is 7, past the end of mouths: it changes the eyes alone.
enum MouthShape { kOmega, kDiamond, kHooray, kWail, kSquare, kTriangle, kChomp, kCross };

// Gives steps + 1 points, both ends included. An end angle below the start runs clockwise: 165 to
// 15 in 12 steps turns by -12.5 degrees a step.
Outline Arc(Vec2 center, Vec2 radii, float fromDeg, float toDeg, int steps) {
    Outline out;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * kPi / 180;
        out.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    return out;
}

// Lists the twelve corners of an upright plus, then turns them by 45 degrees about the centre to
// make an ×.
Outline Cross(Vec2 center, float arm, float half) {
    const Vec2 corners[] = {{-arm, half}, {-arm, -half}, {-half, -half}, {-half, -arm},
                            {half, -arm}, {half, -half}, {arm, -half},   {arm, half},
                            {half, half}, {half, arm},   {-half, arm},   {-half, half}};
    const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
    Outline out;
    for (Vec2 p : corners)
        out.push_back({center.x + c * p.x - s * p.y, center.y + s * p.x + c * p.y});
    return out;
}

// Every outline is resampled with the same kPoints, so a resting outline and its targets can be
// blended point by point. A new outline needs the same treatment.
struct Face {
    Outline eye;                    // open
    Outline eyeBlink;               // shut for a blink
    Outline eyeCross;               // batu
    Outline eyeHappy;               // やったー
    Outline mouth;                  // a small smile
    std::array<Outline, 7> mouths;  // shapes 0..6

    Face() {
        eye = Resample(EllipseOutline(kEye, {0.045f, 0.062f}, kPoints), kPoints);
        eyeBlink = Resample(EllipseOutline(kEye, {0.05f, 0.01f}, kPoints), kPoints);
        eyeCross = Resample(Cross(kEye, 0.07f, 0.017f), kPoints);
        // The arc passes through 90 degrees, so it bulges upwards: a cheerful closed eye with its
        // top at 0.06 - 0.025 + 0.05 = 0.085.
        eyeHappy = Resample(
            ThickPath(Arc(kEye - Vec2{0, 0.025f}, {0.052f, 0.05f}, 165, 15, 12), 0.028f), kPoints);

        // This arc passes through 270 degrees, so it sags in the middle, to y = -0.13, and reads
        // as a smile.
        mouth =
            Resample(ThickPath(Arc({0, -0.09f}, {0.06f, 0.04f}, 200, 340, 12), 0.022f), kPoints);
        // The sine runs through a full turn across the width, and its absolute value gives two
        // humps, subtracted so that they hang down. At x = -0.039 the hump is 1 and y is -0.121;
        // at x = 0 it is 0 and y is -0.095. The two outermost points at either end are lifted by
        // 0.006.
        Outline omega;
        for (int i = 0; i <= 24; ++i) {
            const float x = -0.078f + 0.156f * static_cast<float>(i) / 24;
            const float bump = std::fabs(std::sin(kPi * (x + 0.078f) / 0.078f));
            omega.push_back({x, -0.095f - 0.026f * bump + (std::fabs(x) > 0.07f ? 0.006f : 0)});
        }
        mouths[kOmega] = Resample(ThickPath(omega, 0.021f), kPoints);
        const Vec2 diamond[] = {{-0.05f, -0.11f}, {0, -0.155f}, {0.05f, -0.11f}, {0, -0.065f}};
        mouths[kDiamond] = Resample(diamond, kPoints);
        // The lower half of an ellipse, from y = -0.085 down to -0.18. The extra point lies on the
        // straight edge between its ends, giving a flat upper lip.
        Outline hooray = Arc({0, -0.085f}, {0.09f, 0.095f}, 180, 360, 24);
        hooray.push_back({0, -0.085f});
        mouths[kHooray] = Resample(hooray, kPoints);
        mouths[kWail] = Resample(EllipseOutline({0, -0.135f}, {0.068f, 0.088f}, kPoints), kPoints);
        // The corners are visited bottom left, bottom right, top right, top left, with arcs
        // starting at 180, 270, 0 and 90 degrees, so the pieces join into one counter-clockwise
        // outline. Another order would make it cross itself.
        Outline square;
        for (Vec2 c : {Vec2{-0.035f, -0.145f}, Vec2{0.035f, -0.145f}, Vec2{0.035f, -0.095f},
                       Vec2{-0.035f, -0.095f}}) {
            // A rounded corner of 0.02 around each inner corner point, counter-clockwise.
            const float start = c.x < 0 ? (c.y < -0.12f ? 180 : 90) : (c.y < -0.12f ? 270 : 0);
            Outline corner = Arc(c, {0.02f, 0.02f}, start, start + 90, 4);
            square.insert(square.end(), corner.begin(), corner.end());
        }
        mouths[kSquare] = Resample(square, kPoints);
        const Vec2 triangle[] = {{-0.07f, -0.165f}, {0.07f, -0.165f}, {0, -0.07f}};
        mouths[kTriangle] = Resample(triangle, kPoints);
        mouths[kChomp] = Resample(EllipseOutline({0, -0.12f}, {0.13f, 0.068f}, kPoints), kPoints);
    }
};

// Built on the first call and then kept, so the outlines are resampled once, not every frame.
const Face& TheFace() {
    static const Face face;
    return face;
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

}  // namespace

POMKI_REGISTER(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(ClassBuilder<SkinnedMeshRenderer>& c) {
    c.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights)
        .Field("size", &SkinnedMeshRenderer::size)
        .Range(-kMaxWorldSize, kMaxWorldSize)
        .Field("bodyColor", &SkinnedMeshRenderer::bodyColor)
        .Field("cheekColor", &SkinnedMeshRenderer::cheekColor)
        .Field("faceColor", &SkinnedMeshRenderer::faceColor)
        .Field("breathe", &SkinnedMeshRenderer::breathe)
        .Field("blink", &SkinnedMeshRenderer::blink)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("limbs", &SkinnedMeshRenderer::limbs)
        .Field("limbLength", &SkinnedMeshRenderer::limbLength)
        .Field("limbWidth", &SkinnedMeshRenderer::limbWidth)
        .Range(0, kMaxWorldWidth);
}

// The vector is a public field and may be shorter than kBlendShapeCount; a missing entry reads as
// 0. Values written to it directly come back as they are, since clamping happens in
// SetBlendShapeWeight.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights.size())) return 0;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= kBlendShapeCount) return;
    // Grows a short vector to full length with zeros and keeps what it held: setting index 6 on
    // three weights leaves eight, with 3, 4, 5 and 7 at 0.
    if (blendShapeWeights.size() < kBlendShapeCount) blendShapeWeights.resize(kBlendShapeCount, 0);
    blendShapeWeights[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

void SkinnedMeshRenderer::Draw(RenderContext& ctx) {
    // The skin goes with its bones: once the root bone is destroyed (a body
    // fallen out of the world) there is nothing left to draw, and drawing it
    // at the renderer's own place would show it back where it started.
    if (rootBone.expired()) return;
    const DrawKey key = SortKey(ctx);
    const Color tint = MaterialTint();
    const Color body = Multiply(bodyColor, tint);
    // The target colour carries the body's own alpha, so mixing darkens the body without changing
    // its transparency.
    const Color shade = Mix(body, {0.35f, 0.1f, 0.2f, body.a}, 0.18f);

    // With no world the time is 0, which gives the resting pose: no breath and open eyes.
    const double now = World::current() ? Time::time() : 0.0;
    // Breathing squashes and stretches the body about its bottom, so it stays on the ground.
    float sx = 1, sy = 1;
    if (breathe) {
        // The remainder is taken in double before narrowing to float, so the motion stays smooth
        // after a long run. One breath lasts 2.4 seconds; at 0.6 the phase is 1, making the body
        // 0.985 wide and 1.025 high.
        const float phase = std::sin(static_cast<float>(std::fmod(now, 2.4) / 2.4) * 2 * kPi);
        sx = 1 - 0.015f * phase;
        sy = 1 + 0.025f * phase;
    }
    float blinkWeight = 0;
    if (blink) {
        // One blink in every 4 seconds, rising from 3.3 to a peak at 3.38 and gone by 3.46; at
        // 3.34 the weight is 1 - 0.04 / 0.08 = 0.5.
        const float t = static_cast<float>(std::fmod(now, 4.0));
        if (t > 3.3f && t < 3.46f) blinkWeight = 1 - std::fabs(t - 3.38f) / 0.08f;
    }

    // An unset root bone gets this far and the body uses the renderer's own transform; a destroyed
    // one has already returned above.
    const Transform& anchor = rootBone ? rootBone->transform() : transform();
    // Read right to left: the body is raised by half so that its bottom sits at 0, squashed,
    // lowered again, then sized and placed. The bottom at -0.5 stays put while the top, at 0.5,
    // moves to 0.525 when sy is 1.025.
    const Affine toPixels = ctx.worldToPixels * LocalToWorld(anchor) * Affine::Scale(ToVec2(size)) *
                            Affine::Translate({0, -0.5f}) * Affine::Scale({sx, sy}) *
                            Affine::Translate({0, 0.5f});

    DrawLimbs(ctx, key, shade);

    // A little sprout on top, behind the body.
    const Vec2 stem[] = {{0, 0.42f}, {0.012f, 0.52f}, {0.03f, 0.585f}};
    ctx.draw.Polyline(stem,
                      LineStyle::Solid(0.026f, ToRgba8(Multiply({0.36f, 0.62f, 0.33f, 1}, tint))),
                      toPixels, key);
    // The leaf is turned about its own centre first and moved to the stem afterwards; the other
    // order would swing it around the body's centre.
    ctx.draw.Fill(Ellipse{{0, 0}, {0.065f, 0.03f}},
                  ToRgba8(Multiply({0.49f, 0.77f, 0.42f, 1}, tint)),
                  toPixels * Affine::Translate({0.085f, 0.6f}) * Affine::Rotate(0.45f), key);

    // The feet come before the body circle, which hides their upper part; they reach y = -0.53,
    // just below its -0.5.
    for (float side : {-1.0f, 1.0f}) {
        ctx.draw.Fill(Ellipse{{side * 0.2f, -0.46f}, {0.13f, 0.07f}}, ToRgba8(shade), toPixels,
                      key);
    }
    const Color light = Mix(body, {1, 1, 1, body.a}, 0.55f);
    ctx.draw.Fill(
        Circle{{0, 0}, 0.5f},
        Paint::Radial({-0.15f, 0.18f}, 0.78f, ToRgba8(light), ToRgba8(Mix(body, shade, 0.35f))),
        toPixels, key);
    ctx.draw.Stroke(Circle{{0, 0}, 0.5f},
                    LineStyle::Solid(0.02f, ToRgba8(Mix(shade, faceColor, 0.15f))), toPixels, key);

    // Cheeks glow more while cheering.
    Color cheek = Multiply(cheekColor, tint);
    // Full cheering multiplies the alpha by 1.6, so the default 0.55 becomes 0.88; the clamp keeps
    // a stronger cheek colour within range.
    cheek.a = std::clamp(cheek.a * (1 + 0.6f * Weight(kHooray)), 0.0f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        ctx.draw.Fill(Ellipse{{side * 0.29f, -0.06f}, {0.07f, 0.045f}}, ToRgba8(cheek), toPixels,
                      key);
    }

    DrawEye(ctx, toPixels, key, false, blinkWeight);
    DrawEye(ctx, toPixels, key, true, blinkWeight);
    DrawMouth(ctx, toPixels, key);
}

// Both ends are already in world space, so worldToPixels is used in place of the body's transform:
// limbs ignore size and breathing. A bone's scale changes the length of its limb but not the
// width. Destroyed and inactive bones are skipped.
void SkinnedMeshRenderer::DrawLimbs(RenderContext& ctx, DrawKey key, Color shade) {
    for (const Ref<GameObject>& bone : limbs) {
        if (!bone || !bone->activeInHierarchy()) continue;
        const Transform& t = bone->transform();
        const Vec2 from = ToVec2(t.TransformPoint({0, 0, 0}));
        const Vec2 to = ToVec2(t.TransformPoint({0, limbLength, 0}));
        // A limb of no length, from a limbLength or a y scale of 0, draws nothing, not even its
        // round caps.
        if (from == to) continue;
        LineStyle style = LineStyle::Solid(limbWidth, ToRgba8(shade));
        style.cap = LineCap::Round;
        const Vec2 points[] = {from, to};
        ctx.draw.Polyline(points, style, ctx.worldToPixels, key);
    }
}

void SkinnedMeshRenderer::DrawEye(RenderContext& ctx, const Affine& toPixels, DrawKey key,
                                  bool right, float blinkWeight) {
    const Face& face = TheFace();
    // Both expressions take their share from the blink: with each at 0.25, the peak of a blink
    // shuts the eye by 0.5.
    const float cross = Weight(kCross), happy = Weight(kHooray);
    // A blink only closes eyes that are open.
    const float shut = blinkWeight * std::max(0.0f, 1 - cross - happy);
    const Outline* targets[] = {&face.eyeCross, &face.eyeHappy, &face.eyeBlink};
    const float weights[] = {cross, happy, shut};
    Blend(face.eye, targets, weights, scratch_);
    // The outlines describe the left eye. The mirroring applies before toPixels, so it happens
    // about the body's middle: x = -0.16 becomes 0.16, and the shine is mirrored with it.
    const Affine side = right ? toPixels * Affine::Scale({-1, 1}) : toPixels;
    const Color ink = Multiply(faceColor, MaterialTint());
    ctx.draw.Fill(Polygon{scratch_}, ToRgba8(ink), side, key);
    // The shine of an open eye; gone from closed, crossed or cheering eyes.
    const float shine = std::max(0.0f, 1 - cross - happy - shut);
    // The shine is used as alpha, so it fades with the lid: a half-done blink on an otherwise open
    // eye leaves it at 0.5.
    if (shine > 0) {
        ctx.draw.Fill(Circle{kEye + Vec2{-0.013f, 0.022f}, 0.015f}, ToRgba8({1, 1, 1, shine}), side,
                      key);
    }
}

void SkinnedMeshRenderer::DrawMouth(RenderContext& ctx, const Affine& toPixels, DrawKey key) {
    const Face& face = TheFace();
    const Outline* targets[7];
    float weights[7];
    // Sums the weights of the mouths that show an inside; kOmega is a line and is left out.
    // Several shapes may add up past 1, as 0.6 and 0.7 do, hence the cap where the ink is mixed.
    float open = 0;
    for (int i = 0; i < 7; ++i) {
        targets[i] = &face.mouths[static_cast<size_t>(i)];
        weights[i] = Weight(i);
        if (i != kOmega) open += weights[i];
    }
    Blend(face.mouth, targets, weights, scratch_);
    // Open mouths show their inside, a deep red; lines stay the face's ink.
    const Color ink = Mix(faceColor, {0.55f, 0.13f, 0.2f, faceColor.a}, std::min(open, 1.0f));
    ctx.draw.Fill(Polygon{scratch_}, ToRgba8(Multiply(ink, MaterialTint())), toPixels, key);
}

}  // namespace pomki
