/*
 * Works out where UI objects lie on screen by carrying a UiSpace from a canvas down through its
 * children. Child is the single step, deriving an object's rect, screen map and clips from its
 * parent's; Walk repeats it down the whole tree, Of only along the chain to one object. Nothing is
 * cached, so each call lays out again and writes local positions as it goes. The point tests and
 * conversions then work on the finished value alone.
 */
#include "platform/ui/ui_space.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace pomki {
namespace {

Vec2 V(Vector2 v) {
    return {v.x, v.y};
}

// A missing rect means unclipped, not empty, so the other one is passed on whole.
std::optional<Rect> Clip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a) return b;
    if (!b) return a;
    return UiSpace::Overlap(*a, *b);
}

void Visit(GameObject& object, const UiSpace& space,
           const std::function<void(GameObject&, const UiSpace&)>& visit) {
    visit(object, space);
    for (GameObject* child : object.children()) {
        // Skipping an inactive child drops its whole subtree, which is then not laid out either.
        if (!child->activeInHierarchy()) continue;
        Visit(*child, UiSpace::Child(*child, space), visit);
    }
}

}  // namespace

Vector2 UiSpace::ToScreen(Vector2 local) const {
    Vec2 p = toScreen.Apply(V(local));
    return {p.x, p.y};
}

Vector2 UiSpace::ToLocal(Vector2 screen) const {
    Vec2 p = toScreen.Inverse().Apply(V(screen));
    return {p.x, p.y};
}

Rect UiSpace::ScreenBounds() const {
    // All four corners are needed, since under rotation any of them can be the extreme: a 2 x 2
    // square turned by 45 degrees has bounds about 2.83 wide.
    Vec2 corners[4] = {toScreen.Apply(rect.Min()), toScreen.Apply(rect.Max()),
                       toScreen.Apply({rect.x, rect.y + rect.h}),
                       toScreen.Apply({rect.x + rect.w, rect.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiSpace::Contains(Vector2 screen) const {
    // The clip is in screen pixels, so it is tested before the point is mapped to local space.
    if (clip && (screen.x < clip->x || screen.y < clip->y || screen.x > clip->x + clip->w ||
                 screen.y > clip->y + clip->h)) {
        return false;
    }
    // A rect scaled to nothing covers no point (and has no inverse).
    if (std::abs(toScreen.Determinant()) < 1e-12f) return false;
    Vector2 p = ToLocal(screen);
    return p.x >= rect.x && p.y >= rect.y && p.x <= rect.x + rect.w && p.y <= rect.y + rect.h;
}

Rect UiSpace::Overlap(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that miss give a negative difference, held at zero: spans 0 to 10 and 20 to 30 give 10
    // - 20, so width 0. As a clip that still differs from having none.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiSpace UiSpace::Child(GameObject& child, const UiSpace& parent) {
    UiSpace space;
    Transform& t = child.transform();
    Vector3 scale = t.localScale();
    auto* rt = child.GetComponent<RectTransform>();
    if (rt) space.rect = rt->Layout(parent.rect);  // writes the local position read next
    Vector2 at = t.localPosition().xy();
    if (!rt) {
        // Expresses the parent's rect in the child's units by undoing offset and scale: x -50 and
        // width 100 under offset 10 and scale 2 become -30 and 50, which map back to -50 and 100.
        // A zero scale counts as 1 here to avoid the division, while the map below keeps the zero.
        float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
        space.rect = {(parent.rect.x - at.x) / sx, (parent.rect.y - at.y) / sy, parent.rect.w / sx,
                      parent.rect.h / sy};
    }
    float radians = t.localEulerAngles().z * mathf::kDeg2Rad;
    space.toScreen = parent.toScreen * Affine::TRS(V(at), radians, {scale.x, scale.y});
    // An object's own mask goes into `childClip` alone, so its own graphics are cut only by masks
    // above it.
    space.clip = parent.childClip;
    space.childClip = space.clip;
    if (auto* mask = child.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        // Needs `rect` and `toScreen` already set. A rotated mask clips to its upright bounds, not
        // to its turned outline.
        space.childClip = Clip(space.clip, space.ScreenBounds());
    }
    return space;
}

std::optional<UiSpace> UiSpace::Of(GameObject& object) {
    Canvas* root = Canvas::RootOf(object);
    if (!root) return std::nullopt;
    if (root->gameObject() == &object) return root->space();
    GameObject* parent = object.parent();
    // Recurses up to the root canvas, whose space is the base case, then applies Child once per
    // level on the way back. An object below the root has a parent, hence no null check.
    std::optional<UiSpace> above = UiSpace::Of(*parent);
    return UiSpace::Child(object, *above);
}

void UiSpace::Walk(Canvas& canvas, const std::function<void(GameObject&, const UiSpace&)>& visit) {
    GameObject& root = *canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    Visit(root, canvas.space(), visit);
}

}  // namespace pomki
