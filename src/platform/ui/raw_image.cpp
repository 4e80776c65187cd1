/*
 * Draws a texture, or the part that uvRect picks, stretched over the object's rect in the
 * graphic's drawn colour.
 */
#include "platform/ui/raw_image.h"

#include "platform/core/registry.h"

#include <cmath>

#include "platform/graphics/rgba.h"

namespace pomki {

POMKI_REGISTER(RawImage);

void RawImage::Describe(ClassBuilder<RawImage>& c) {
    c.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void RawImage::DrawGraphic(const UiDrawContext& ctx) {
    if (!texture || !ctx.picture) return;
    const Texture* t = ctx.picture(*texture);
    if (!t) return;
    const bool whole = uvRect == UvRect{};
    // Texels count from the top row, the fractions from the bottom.
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // For a texture of 100 x 200, a uvRect of {0.5, 0, 0.5, 0.25} gives x 50, y (1 - 0 - 0.25) *
    // 200 = 150 and a size of 50 x 50, the lower right corner.
    SDL_Rect source{static_cast<int>(std::lround(uvRect.x * w)),
                    static_cast<int>(std::lround((1 - uvRect.y - uvRect.h) * h)),
                    static_cast<int>(std::lround(uvRect.w * w)),
                    static_cast<int>(std::lround(uvRect.h * h))};
    ctx.draw.Image(*t, ctx.rect, ctx.toPixels, ToRgba8(drawColor()), ctx.key,
                   whole ? nullptr : &source);
}

}  // namespace pomki
