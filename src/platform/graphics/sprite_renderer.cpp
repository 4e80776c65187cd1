/*
 * Puts a sprite on screen by the first of three ways that works: an uploaded picture, a ready-made
 * copy of a small plain circle, or a shape filled and outlined as vectors. Draw first works out
 * the tint, sort key and local-to-pixel map that these ways share. A picture that yields no
 * texture therefore ends up as the shape. Describe binds the public fields to their registered
 * names.
 */
#include "platform/graphics/sprite_renderer.h"

#include "platform/core/registry.h"

#include "platform/graphics/render_system.h"
#include "platform/graphics/rgba.h"
#include "platform/graphics/shape_sprites.h"
#include "platform/graphics/world_affine.h"

namespace pomki {

POMKI_REGISTER(SpriteRenderer);

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
    c.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("border", &SpriteRenderer::border)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("shape", &SpriteRenderer::shape)
        .Field("cornerRadius", &SpriteRenderer::cornerRadius)
        .Field("starPoints", &SpriteRenderer::starPoints)
        .Field("starInnerRatio", &SpriteRenderer::starInnerRatio)
        .Field("points", &SpriteRenderer::points)
        .Field("fill", &SpriteRenderer::fill)
        .Field("gradientColor", &SpriteRenderer::gradientColor)
        .Field("gradientAngle", &SpriteRenderer::gradientAngle)
        .Field("gradientCenter", &SpriteRenderer::gradientCenter)
        .Field("outlineWidth", &SpriteRenderer::outlineWidth)
        .Field("outlineColor", &SpriteRenderer::outlineColor);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    const Color tint = MaterialTint();
    const DrawKey key = SortKey(ctx);
    // The flip stands rightmost in the product below, so it mirrors the sprite about its own
    // centre before the object's transform applies; further left it would mirror the object's
    // position too.
    const Affine flip = Affine::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    const Affine toPixels = ctx.worldToPixels * LocalToWorld(transform()) * flip;
    const Vec2 drawSize = ToVec2(size);

    TextureRef picture = sprite ? sprite : MaterialPicture();
    // Null without a picture, without a render system or when Upload gives nothing; each case
    // falls through to the shape code.
    const Texture* texture = picture && ctx.system ? ctx.system->Upload(*picture) : nullptr;
    if (texture) {
        const Rgba8 shade = ToRgba8(Multiply(color, tint));
        const Rect rect = Rect::Centered({0, 0}, drawSize);
        // Zero or negative density becomes 100, which keeps the divisions finite. At 100, a
        // 20-texel border is 0.2 local units and a 50-texel tile covers 0.5.
        const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
        switch (drawMode) {
            case SpriteDrawMode::Simple:
                ctx.draw.Image(*texture, rect, toPixels, shade, key);
                break;
            case SpriteDrawMode::Sliced:
                ctx.draw.ImageSliced(*texture, rect, border, 1 / ppu, toPixels, shade, key);
                break;
            case SpriteDrawMode::Tiled:
                ctx.draw.ImageTiled(*texture, rect,
                                    Vec2{texture->width() / ppu, texture->height() / ppu}, toPixels,
                                    shade, key);
                break;
        }
        return;
    }

    // A small plain circle (a rock, a piece of a stroke being drawn) is a copy of a picture of
    // itself: the same edge for a fraction of the cost. Turning and flipping do not show on it.
    if (shape == SpriteShape::Circle && fill == SpriteFill::Solid && outlineWidth <= 0 &&
        size.x == size.y) {
        const Affine unflipped = ctx.worldToPixels * LocalToWorld(transform());
        // A size of 2 under a uniform scale of 50 is 100 pixels across. If the copy is refused,
        // the vector path below still draws the circle.
        const float diameter = size.x * unflipped.UniformScale();
        if (ShapeSprites::Copyable(unflipped, true) && diameter <= ShapeSprites::kMaxDiameter &&
            ShapeSprites::Draw(ctx, shape, unflipped.Apply({0, 0}), diameter,
                               ToRgba8(Multiply(color, tint)), key)) {
            return;
        }
    }

    // PlaceShape reads these points through a span, so scratch_ must stay as it is until the
    // drawing is done.
    scratch_.clear();
    for (Vector2 p : points) scratch_.push_back(ToVec2(p));
    const PlacedShape placed =
        PlaceShape({shape, drawSize, cornerRadius, starPoints, starInnerRatio, scratch_});
    const Affine shapeToPixels = toPixels * placed.toLocal;
    FillParams f;
    f.fill = fill;
    f.color = ToRgba8(Multiply(color, tint));
    f.gradientColor = ToRgba8(Multiply(gradientColor, tint));
    f.angleDegrees = gradientAngle;
    f.center = ToVec2(gradientCenter);
    ctx.draw.Fill(placed.shape, MakePaint(placed, f), shapeToPixels, key);
    if (outlineWidth > 0) {
        // The outline's width is in local units, so it is stroked in local space.
        LineStyle style = LineStyle::Solid(outlineWidth, ToRgba8(Multiply(outlineColor, tint)));
        style.join = LineJoin::Round;
        if (placed.toLocal == Affine::Identity()) {
            ctx.draw.Stroke(placed.shape, style, toPixels, key);
        } else {
            // A star 2 by 4 units is a unit star scaled unevenly. Stroked through shapeToPixels, a
            // width of 0.1 would become 0.2 across and 0.4 up, so the points move to local space
            // first.
            std::vector<Vec2> outline;
            AppendOutline(placed.shape, shapeToPixels.UniformScale(), outline);
            for (Vec2& q : outline) q = placed.toLocal.Apply(q);
            ctx.draw.Stroke(Polygon{outline}, style, toPixels, key);
        }
    }
}

}  // namespace pomki
