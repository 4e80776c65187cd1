#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/graphics/texture2d.h"
#include "platform/render/draw_list.h"
#include "platform/ui/widget.h"

namespace pomki {

// What a graphic draws with: the draw list, the map from its object's local
// space to target pixels, and its rect in that space.
struct UiDrawContext {
    DrawList& draw;
    Affine toPixels;
    Rect rect;
    TextRenderer* text;  // null: no font, text is left out
    // The texture of a picture for this frame's target; null when it has none.
    const std::function<const Texture*(const Texture2D&)>& picture;
    DrawKey key{};  // screen layers are flushed apart: the add order is the draw order
};

// A widget that draws something in its rect and, with `raycastTarget`, stops
// the pointer there (a fully transparent one too: switch it off on faders and
// decorations that must let touches through).
class Graphic : public Widget {
    POMKI_COMPONENT(Graphic, Widget)
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // `color` as it is drawn: times the tint of the button or toggle it shows
    // and its shown alpha.
    Color drawColor() const { return Tinted(color); }
    // Any other colour of the graphic (a border, a gradient's end) as drawn.
    Color Tinted(Color c) const;
    // Set by the selectable it shows (normal, pressed, disabled colours).
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    // Set by a toggle on its check mark: 1 shown, 0 hidden (still hit by the pointer).
    void SetShownAlpha(float alpha) { shownAlpha_ = alpha; }
    float shownAlpha() const { return shownAlpha_; }

    void SetAlpha(float alpha) { color.a = alpha; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    virtual void DrawGraphic(const UiDrawContext& ctx) = 0;

    static void Describe(ClassBuilder<Graphic>& c);

  private:
    Color tint_{1, 1, 1, 1};
    float shownAlpha_ = 1;
};

}  // namespace pomki
