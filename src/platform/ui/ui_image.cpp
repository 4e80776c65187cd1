/*
 * Draws a UI image either as a picture or as a filled and outlined shape, not both in one call.
 * DrawGraphic chooses: a sprite whose texture can be had is drawn and ends the call; otherwise
 * ShapeIn and PaintIn turn the fields into outline and colour for the fill, and ShapeIn runs again
 * on a smaller rect for the border. The helpers keep no state and stay in the units of the rect
 * they get, leaving the step to pixels to `ctx.toPixels`.
 */
#include "platform/ui/ui_image.h"

#include "platform/core/registry.h"

#include <algorithm>

#include "platform/graphics/rgba.h"

namespace pomki {
namespace {

// `inset`: how far inside the authored edge this outline runs (a border's middle).
Shape ShapeIn(const UIImage& image, const Rect& r, float inset = 0) {
    Vec2 center = r.Center();
    Vec2 size{r.w, r.h};
    switch (image.shape) {
        case UIImage::ShapeKind::Rectangle:
            break;
        case UIImage::ShapeKind::RoundedRectangle:
            // Taking the inset off the radius keeps the border's arc concentric with the edge:
            // radius 8 with inset 2 gives 6. A radius below the inset ends as a square corner
            // instead of going negative.
            return RoundedBox{center, size, std::max(0.0f, image.cornerRadius - inset)};
        case UIImage::ShapeKind::Ellipse:
            return Ellipse{center, size / 2};
        case UIImage::ShapeKind::Capsule:
            return Capsule{center, size};
        case UIImage::ShapeKind::Heart:
            return Heart{center, size};
        case UIImage::ShapeKind::Star: {
            float outer = std::min(r.w, r.h) / 2;
            // The shorter side sets the outer radius, so the star fits a long rect, and fewer than
            // 3 points are raised to 3.
            return Star{center, std::max(3, image.starPoints), outer, outer * image.starInnerRatio};
        }
    }
    return Box{center, size};
}

Paint PaintIn(const UIImage& image, const Rect& r, Rgba8 from, Rgba8 to) {
    switch (image.gradient) {
        case UIImage::Gradient::None:
            break;
        case UIImage::Gradient::Vertical:
            return Paint::Linear({r.x, r.y}, from, {r.x, r.y + r.h}, to);
        case UIImage::Gradient::Horizontal:
            return Paint::Linear({r.x, r.y}, from, {r.x + r.w, r.y}, to);
        case UIImage::Gradient::Radial:
            // The blend ends at half the longer side: in a 200 x 100 rect the radius is 100, so
            // the middle of the top edge is only halfway to `to`.
            return Paint::Radial(r.Center(), std::max(r.w, r.h) / 2, from, to);
    }
    return Paint(from);
}

// The largest rect of the picture's proportions centred in `rect`.
Rect Fit(const Rect& rect, int width, int height) {
    // An empty picture or rect has no usable proportions, and a zero height would be divided by.
    if (width <= 0 || height <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Fills the width first and falls back to the height if that is too tall: a 100 x 100 picture
    // in a 200 x 100 rect starts as 200 x 200 and ends as 100 x 100.
    Vec2 size{rect.w, rect.w / aspect};
    if (size.y > rect.h) size = {rect.h * aspect, rect.h};
    return Rect::Centered(rect.Center(), size);
}

}  // namespace

POMKI_REGISTER(UIImage);

void UIImage::Describe(ClassBuilder<UIImage>& c) {
    c.Field("shape", &UIImage::shape)
        .Field("cornerRadius", &UIImage::cornerRadius)
        .Field("starPoints", &UIImage::starPoints)
        .Field("starInnerRatio", &UIImage::starInnerRatio)
        .Field("gradient", &UIImage::gradient)
        .Field("gradientColor", &UIImage::gradientColor)
        .Field("borderWidth", &UIImage::borderWidth)
        .Field("borderColor", &UIImage::borderColor)
        .Field("sprite", &UIImage::sprite)
        .Field("preserveAspect", &UIImage::preserveAspect);
}

void UIImage::DrawGraphic(const UiDrawContext& ctx) {
    Rgba8 main = ToRgba8(drawColor());
    if (sprite && ctx.picture) {
        if (const Texture* t = ctx.picture(*sprite)) {
            Rect r = preserveAspect ? Fit(ctx.rect, sprite->width(), sprite->height()) : ctx.rect;
            ctx.draw.Image(*t, r, ctx.toPixels, main, ctx.key);
            return;
        }
    }
    // A fully clear fill (a fader at rest) costs a whole-screen blend for nothing.
    Rgba8 end = ToRgba8(Tinted(gradientColor));
    // With a gradient, a clear main colour can still fade into a visible one, so both ends must be
    // clear to skip the fill.
    if (main.a > 0 || (gradient != Gradient::None && end.a > 0))
        ctx.draw.Fill(ShapeIn(*this, ctx.rect), PaintIn(*this, ctx.rect, main, end), ctx.toPixels,
                      ctx.key);
    if (borderWidth > 0) {
        // Stroked on a rect inset by half the width, so the border stays inside the edge.
        float half = std::min({borderWidth, ctx.rect.w, ctx.rect.h}) / 2;
        // `half` is capped by the rect's sides so that this size cannot turn negative: a width of
        // 4 on 100 x 50 leaves 96 x 46, a width of 20 on 10 x 6 leaves 4 x 0.
        Rect inner{ctx.rect.x + half, ctx.rect.y + half, ctx.rect.w - 2 * half,
                   ctx.rect.h - 2 * half};
        ctx.draw.Stroke(ShapeIn(*this, inner, half),
                        LineStyle::Solid(borderWidth, ToRgba8(Tinted(borderColor))), ctx.toPixels,
                        ctx.key);
    }
}

}  // namespace pomki
