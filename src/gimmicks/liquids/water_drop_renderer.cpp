/*
 * Paints a drop as three layers: a soft halo, a round core and a small glint. Draw maps the
 * object's origin and scale to pixels, tints the colours by the material, then sends the halo
 * through DrawSoftDisc and the other two through ShapeSprites. SoftDisc builds a halo texture the
 * first time a pixel diameter is asked for, and later drops share it. A rigidbody, if there is
 * one, only shifts the glint.
 */
#include "gimmicks/liquids/water_drop_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/core/registry.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/rgba.h"
#include "platform/graphics/shape_sprites.h"
#include "platform/graphics/texture2d.h"
#include "platform/graphics/world_affine.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(WaterDropRenderer);

namespace {

constexpr int kMaxHaloDiameter = 128;
// Sorting orders above the drop's own: every halo first, then every core, then the glints.
constexpr int kCoreOrder = 1;
constexpr int kGlintOrder = 2;
// How far the glint slides towards the motion, as a share of the core, at full speed.
constexpr float kGlintLead = 0.45f;
constexpr float kFullSpeed = 6;

// A white disc whose alpha falls smoothly from the middle to nothing at the rim, one per pixel
// diameter, made once.
std::shared_ptr<Texture2D> SoftDisc(int diameter) {
    // The caller limits diameters to whole numbers from 2 to 128, so this holds at most 127
    // textures.
    static std::map<int, std::shared_ptr<Texture2D>> made;
    std::shared_ptr<Texture2D>& slot = made[diameter];
    if (slot) return slot;
    Image image(diameter, diameter, Rgba8{255, 255, 255, 0});
    const float half = static_cast<float>(diameter) / 2;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // The half pixel samples pixel centres and keeps the disc symmetric: at diameter 4,
            // the outer columns give -0.75 and 0.75.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Flat in the middle, so neighbouring halos join without seams.
            const float t = std::clamp((1 - r) / 0.45f, 0.0f, 1.0f);
            // Alpha is full out to r = 0.55, about half at r = 0.775 and zero from r = 1, which
            // leaves the square's corners clear.
            const float alpha = t * t * (3 - 2 * t);
            image.Set(x, y, Rgba8{255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))});
        }
    }
    slot = std::make_shared<Texture2D>(std::move(image));
    return slot;
}

void DrawSoftDisc(RenderContext& ctx, Vec2 center, float diameter, Rgba8 color, DrawKey key) {
    const int pixels = std::clamp(static_cast<int>(std::lround(diameter)), 2, kMaxHaloDiameter);
    const std::shared_ptr<Texture2D> picture = SoftDisc(pixels);
    const Texture* texture = ctx.system ? ctx.system->Upload(*picture) : nullptr;
    if (!texture) return;
    const float side = static_cast<float>(texture->width());
    // Rounds to a whole pixel: a centre at 10.3 with a side of 5 gives 7.8, which becomes 8.
    const float left = std::floor(center.x - side / 2 + 0.5f);
    const float top = std::floor(center.y - side / 2 + 0.5f);
    // The transform flips y, so the rectangle is given negated: a top of 20 and a side of 5 span
    // -25 to -20, which flip to 20 to 25.
    ctx.draw.Image(*texture, Rect{left, -top - side, side, side}, Affine{1, 0, 0, -1, 0, 0}, color,
                   key);
}

}  // namespace

void WaterDropRenderer::Describe(ClassBuilder<WaterDropRenderer>& c) {
    c.Field("haloRadius", &WaterDropRenderer::haloRadius)
        .Field("coreRadius", &WaterDropRenderer::coreRadius)
        .Field("haloColor", &WaterDropRenderer::haloColor)
        .Field("coreColor", &WaterDropRenderer::coreColor)
        .Field("glintColor", &WaterDropRenderer::glintColor);
}

void WaterDropRenderer::Draw(RenderContext& ctx) {
    const Affine toPixels = ctx.worldToPixels * LocalToWorld(transform());
    const float scale = toPixels.UniformScale();
    if (scale <= 0) return;
    const Color tint = MaterialTint();
    const Vec2 center = toPixels.Apply({0, 0});
    const DrawKey halo = SortKey(ctx);
    const DrawKey core = ctx.Key(sortingLayerName, sortingOrder + kCoreOrder);
    const DrawKey glint = ctx.Key(sortingLayerName, sortingOrder + kGlintOrder);

    DrawSoftDisc(ctx, center, 2 * haloRadius * scale, ToRgba8(Multiply(haloColor, tint)), halo);
    const float coreDiameter = 2 * coreRadius * scale;
    ShapeSprites::Draw(ctx, SpriteShape::Circle, center, coreDiameter,
                       ToRgba8(Multiply(coreColor, tint)), core);

    // The glint leads the drop a little, so a stream visibly runs.
    Vector2 lead{-0.3f, 0.3f};
    if (const auto* rb = gameObject()->GetComponent<Rigidbody2D>()) {
        const Vector2 v = rb->velocity();
        const float speed = v.magnitude();
        if (speed > 1e-3f) {
            // At speed 3 the share is 0.5 * 0.45 = 0.225, and from speed 6 up it stays at 0.45. A
            // drop nearly at rest skips this, which also avoids dividing by a speed near zero.
            const float share = std::min(speed / kFullSpeed, 1.0f) * kGlintLead;
            lead = lead + v / speed * share;
        }
    }
    // The lead is measured in core radii and is at most about 0.42 + 0.45 = 0.87 long, so the
    // glint's centre stays inside the core. Y is subtracted because pixel rows grow downwards.
    const Vec2 glintAt{center.x + lead.x * coreDiameter * 0.5f,
                       center.y - lead.y * coreDiameter * 0.5f};
    // A core 10 pixels wide gets a glint of 3.2; below 6.25 the minimum of 2 takes over, so the
    // glint does not shrink away.
    ShapeSprites::Draw(ctx, SpriteShape::Circle, glintAt, std::max(2.0f, coreDiameter * 0.32f),
                       ToRgba8(Multiply(glintColor, tint)), glint);
}

}  // namespace pomki
