/*
 * Answers a widget's questions about its place by looking up its object's components and canvas on
 * each call, so the answers follow reparenting and layout changes.
 */
#include "platform/ui/widget.h"

#include "platform/core/registry.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pomki {

POMKI_REGISTER(Widget);

RectTransform* Widget::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Widget::canvas() const {
    return Canvas::RootOf(*gameObject());
}

std::optional<UiSpace> Widget::space() const {
    return UiSpace::Of(*gameObject());
}

Vector2 Widget::ScreenCenter() const {
    std::optional<UiSpace> s = space();
    // Without a canvas there is no screen map, so the transform's own position is returned
    // unconverted.
    if (!s) return transform().position().xy();
    Vec2 c = s->rect.Center();
    return s->ToScreen({c.x, c.y});
}

}  // namespace pomki
