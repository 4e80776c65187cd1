/*
 * Renders shapes once into white pictures with alpha edges, keeps them by shape and diameter, and
 * draws them tinted as image copies. Draw rounds the diameter, takes the picture from Get, uploads
 * it and places it on whole pixels. Copyable tells a caller beforehand whether a transform suits
 * such a copy.
 */
#include "platform/graphics/shape_sprites.h"

#include <map>
#include <utility>

#include <cmath>

#include "platform/graphics/render_system.h"
#include "platform/graphics/renderer.h"

namespace pomki {

std::shared_ptr<Texture2D> ShapeSprites::Get(SpriteShape shape, int diameter) {
    if (diameter < 1 || diameter > kMaxDiameter) return nullptr;
    static std::map<std::pair<SpriteShape, int>, std::shared_ptr<Texture2D>> made;
    // A new key starts as an empty slot. If the target cannot be created the slot stays empty, so
    // the next call tries again.
    auto& slot = made[{shape, diameter}];
    if (slot) return slot;

    // Drawn white on black by the same tessellator as every other shape; the brightness becomes
    // the alpha.
    const int side = diameter + 2;
    auto target = SoftwareTarget::Create(side, side);
    if (!target) return nullptr;
    target->Clear({0, 0, 0, 255});
    const PlacedShape unit = PlaceShape({shape, {1, 1}, 0.15f, 5, 0.45f, {}});
    const float half = static_cast<float>(side) / 2;
    // Read right to left: place the unit shape, scale it, flip y and move it to the centre. For
    // diameter 10 the side is 12, so a point half a unit up lands at y = 6 - 5 = 1, leaving a
    // pixel for the rim.
    const Affine toPixels = Affine{1, 0, 0, -1, half, half} *
                            Affine::Scale(static_cast<float>(diameter)) * unit.toLocal;
    DrawList draw;
    draw.Fill(unit.shape, Paint(Rgba8{255, 255, 255, 255}), toPixels);
    // The fill has to be flushed to the target before its pixels are read back.
    draw.Flush(*target);
    Image mask = target->ReadPixels();
    for (size_t i = 0; i < mask.rgba.size(); i += 4) {
        mask.rgba[i + 3] = mask.rgba[i];
        mask.rgba[i] = mask.rgba[i + 1] = mask.rgba[i + 2] = 255;
    }
    slot = std::make_shared<Texture2D>(std::move(mask));
    return slot;
}

bool ShapeSprites::Draw(RenderContext& ctx, SpriteShape shape, Vec2 centerPixel, float diameter,
                        Rgba8 color, DrawKey key) {
    const int pixels = std::max(1, static_cast<int>(std::lround(diameter)));
    const TextureRef picture = Get(shape, pixels);
    const Texture* texture = picture && ctx.system ? ctx.system->Upload(*picture) : nullptr;
    if (!texture) return false;
    const float side = static_cast<float>(texture->width());
    // Rounds the corner to the nearest pixel: centre 10.3 with side 12 gives floor(4.8) = 4. The
    // side is the texture's, rim included, not the diameter asked for.
    const float left = std::floor(centerPixel.x - side / 2 + 0.5f);
    const float top = std::floor(centerPixel.y - side / 2 + 0.5f);
    // Placed in pixels with y up, as DrawList takes local rectangles.
    ctx.draw.Image(*texture, Rect{left, -top - side, side, side}, Affine{1, 0, 0, -1, 0, 0}, color,
                   key);
    return true;
}

bool ShapeSprites::Copyable(const Affine& m, bool turnable) {
    const float scale = m.UniformScale();
    // Relative to the scale, so the test is equally strict at any zoom: at scale 50, differences
    // up to 0.05 pass.
    const float tolerance = 1e-3f * scale;
    // A similarity with y flipped: a = -d and b = c; upright when b and c are zero.
    const bool similar = std::fabs(m.a + m.d) <= tolerance && std::fabs(m.b - m.c) <= tolerance;
    const bool upright = std::fabs(m.b) <= tolerance && m.a > 0;
    // An all-zero matrix would pass the comparisons, so the scale must also be positive.
    return scale > 0 && similar && (turnable || upright);
}

}  // namespace pomki
