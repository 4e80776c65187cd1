/*
 * Hands a label's string and style to the text renderer, first to prepare its lines when the label
 * is enabled, then to draw them. Both steps skip an empty string or a font size of zero or less.
 */
#include "platform/ui/text.h"

#include "platform/core/content_limits.h"
#include "platform/core/registry.h"

#include "platform/core/world.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/rgba.h"

namespace pomki {

POMKI_REGISTER(Text);

void Text::Describe(ClassBuilder<Text>& c) {
    c.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Range(0, kMaxFontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineWidth", &Text::outlineWidth)
        .Range(0, kMaxFontSize)
        .Field("outlineColor", &Text::outlineColor)
        .Method("SetText", &Text::SetText);
}

void Text::OnEnable() {
    // A label that appears (a screen opening) has its lines rasterised on the text renderer's
    // worker while the rest of the screen is made and drawn.
    if (text.empty() || fontSize <= 0) return;
    RenderSystem* render = RenderSystem::Of(World::current());
    // Warming is optional, so it is skipped when nothing is being drawn or there is no text
    // renderer.
    if (!render || !render->drawing() || !render->text()) return;
    TextStyle style;
    // Size and outline are set as in DrawGraphic, so a change to one should be made in both.
    style.size = static_cast<float>(fontSize);
    style.outline = outlineWidth;
    render->text()->Warm(text, style);
}

void Text::DrawGraphic(const UiDrawContext& ctx) {
    if (!ctx.text || text.empty() || fontSize <= 0) return;
    static constexpr HAlign kAcross[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    static constexpr VAlign kDown[] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
    int anchor = static_cast<int>(alignment);
    // An alignment outside the nine known values would index past the tables, so it falls back to
    // the upper left.
    if (anchor < 0 || anchor > 8) anchor = 0;
    TextStyle style;
    style.size = static_cast<float>(fontSize);
    style.color = ToRgba8(drawColor());
    // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives Right and 5 /
    // 3 = 1 gives Middle.
    style.align = kAcross[anchor % 3];
    style.valign = kDown[anchor / 3];
    style.outline = outlineWidth;
    style.outlineColor = ToRgba8(Tinted(outlineColor));
    style.lineSpacing = lineSpacing;
    ctx.draw.Text(*ctx.text, text, style, ctx.rect, ctx.toPixels, ctx.key);
}

}  // namespace pomki
