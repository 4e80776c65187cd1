/*
 * Keeps a list of the enabled canvases, fits each root canvas to the screen and draws the graphics
 * below it. Enabling puts a canvas on the list and in the render system, and disabling takes it
 * off both. Showing filters and sorts that list into drawing order for its callers. Layout and
 * drawing both place the canvas's own transform first and then go through its objects with
 * UiSpace::Walk. A canvas nested in another returns early from both, since the root's pass covers
 * it.
 */
#include "platform/ui/canvas.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/world.h"
#include "platform/graphics/render_system.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pomki {
namespace {

// Every enabled canvas; the pointer and the layout pass find them here.
std::vector<Canvas*>& Listed() {
    // Built on first use, so it is ready whenever the first canvas is enabled. It holds plain
    // pointers, so a canvas has to leave the list before it is destroyed.
    static std::vector<Canvas*> canvases;
    return canvases;
}
// Shared by all canvases and only counts up, so enabling a canvas again moves it above others that
// are otherwise equal.
uint64_t g_nextSequence = 1;

// The pixels of the target a screen rect covers, whole pixels that touch it.
SDL_Rect PixelRect(const Rect& screen, const Affine& screenToPixels) {
    // The map may flip an axis, so the corners are sorted before rounding outwards: x from 10.2 to
    // 20.5 becomes 10 to 21, a width of 11.
    Vec2 a = screenToPixels.Apply(screen.Min());
    Vec2 b = screenToPixels.Apply(screen.Max());
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

POMKI_REGISTER(Canvas);

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

Canvas::~Canvas() {
    // Covers a canvas destroyed while still on the list, which would otherwise keep a dangling
    // pointer. After OnDisable this does nothing.
    Unlist();
}

void Canvas::Unlist() {
    if (!listed_) return;
    std::erase(Listed(), this);
    listed_ = false;
}

void Canvas::OnEnable() {
    if (!listed_) {
        Listed().push_back(this);
        listed_ = true;
    }
    enableSequence_ = g_nextSequence++;
    if (auto* render = RenderSystem::Of(World::current())) render->Register(this);
    UpdateLayout();
}

void Canvas::LateUpdate() {
    // A render system made after the canvas woke finds it here.
    if (auto* render = RenderSystem::Of(World::current())) render->Register(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    Unlist();
    if (auto* render = RenderSystem::Of(World::current())) render->Unregister(this);
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    const World& world = World::Get();
    return scaler->ScaleFor(
        {static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())});
}

UiSpace Canvas::space() const {
    const World& world = World::Get();
    float w = static_cast<float>(world.screenWidth());
    float h = static_cast<float>(world.screenHeight());
    float s = scaleFactor();
    UiSpace space;
    // The origin is the centre of the screen. At 720 x 1280 with a scale of 2 the rect is {-180,
    // -320, 360, 640}, and toScreen scales first and then shifts, taking (-180, -320) to (0, 0)
    // and the origin to (360, 640).
    space.rect = {-w / (2 * s), -h / (2 * s), w / s, h / s};
    space.toScreen = Affine::Translate({w / 2, h / 2}) * Affine::Scale(s);
    return space;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        // The climb doesn't stop at the first canvas: a later find replaces an earlier one, which
        // leaves the outermost.
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool Canvas::isRootCanvas() const {
    return gameObject() && Canvas::RootOf(*gameObject()) == this;
}

const Camera* Canvas::drawCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return worldCamera.get();
}

void Canvas::PlaceTransform() {
    const World& world = World::Get();
    float w = static_cast<float>(world.screenWidth());
    float h = static_cast<float>(world.screenHeight());
    float s = scaleFactor();
    Vector3 position{w / 2, h / 2, 0};
    float unitsPerCanvasUnit = s;
    // An orthographic camera shows twice its orthographicSize from bottom to top, spread over h
    // pixels. With a size of 5, h of 1280 and s of 2, a canvas unit is 10 / 1280 * 2 = 0.015625
    // world units, so the 640 units of canvas height span the full 10. The check on h prevents a
    // division by zero.
    if (const Camera* cam = drawCamera(); cam && h > 0) {
        Vector3 eye = cam->transform().position();
        position = {eye.x, eye.y, eye.z + planeDistance};
        unitsPerCanvasUnit = 2 * cam->orthographicSize / h * s;
    }
    Transform& t = transform();
    // Written only when it differs, so a canvas that stays put leaves its transform alone every
    // frame.
    if (t.position() != position) t.SetPosition(position);
    Vector3 above{1, 1, 1};
    if (Transform* parent = t.parent()) above = parent->lossyScale();
    // Dividing by the parent's world scale cancels it: under a parent scaled by 2, a wanted scale
    // of 1 is stored as 0.5. An axis the parent scales to 0 can't be cancelled and takes the
    // undivided value.
    Vector3 scale{above.x != 0 ? unitsPerCanvasUnit / above.x : unitsPerCanvasUnit,
                  above.y != 0 ? unitsPerCanvasUnit / above.y : unitsPerCanvasUnit, 1};
    if (t.localScale() != scale) t.SetLocalScale(scale);
    // The size in canvas units, the same as the rect that space() gives.
    if (auto* rt = GetComponent<RectTransform>()) rt->sizeDelta = {w / s, h / s};
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas() || !gameObject()->activeInHierarchy()) return;
    PlaceTransform();
    // The walk itself does the laying out, so there is nothing left to do for each object.
    UiSpace::Walk(*this, [](GameObject&, const UiSpace&) {});
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : Showing(World::Get())) canvas->UpdateLayout();
}

std::vector<Canvas*> Canvas::Showing(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : Listed()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The list is shared by every world, so canvases of the others are dropped here.
        if (c->gameObject()->world() != &world) continue;
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera &&
            !c->worldCamera->isActiveAndEnabled()) {
            continue;  // its camera draws nothing, and neither does it
        }
        out.push_back(c);
    }
    // Camera canvases with their cameras in depth order, overlays over all of them.
    auto key = [](const Canvas* c) {
        // Compared from left to right, so a camera canvas with sorting order 100 still comes
        // before, and so under, an overlay with order 0. A camera canvas without a camera has a
        // null drawCamera and sorts with the overlays.
        const Camera* cam = c->drawCamera();
        return std::make_tuple(cam ? 0 : 1, cam ? cam->depth : 0.0f, c->sortingOrder,
                               c->enableSequence_);
    };
    std::sort(out.begin(), out.end(),
              [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

void Canvas::DrawScreen(DrawList& draw, const Affine& screenToPixels, TextRenderer* text) {
    RenderSystem* render = RenderSystem::Of(World::current());
    // Stays empty without a render system, and then graphics that need a texture have to do
    // without one.
    std::function<const Texture*(const Texture2D&)> picture;
    if (render) picture = [render](const Texture2D& t) { return render->Upload(t); };
    Draw(draw, screenToPixels, text, std::move(picture));
}

void Canvas::Draw(DrawList& draw, const Affine& screenToPixels, TextRenderer* text,
                  std::function<const Texture*(const Texture2D&)> picture) {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    // Placed again before the walk, so the transform fits the screen size and camera of this draw
    // and not those of the last layout.
    PlaceTransform();
    // Unmasked graphics still stay on the screen (off the bars around a letterboxed one).
    const World& world = World::Get();
    const Rect screen{0, 0, static_cast<float>(world.screenWidth()),
                      static_cast<float>(world.screenHeight())};
    std::optional<Rect> clip;
    // An empty clip also means "no mask", so this flag tells it apart from "nothing set yet".
    // Without it a first unmasked graphic would compare equal and draw under whatever clip the
    // list had before.
    bool clipSet = false;
    UiSpace::Walk(*this, [&](GameObject& object, const UiSpace& space) {
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->retired() || !graphic->isActiveAndEnabled()) continue;
            if (!clipSet || space.clip != clip) {
                clip = space.clip;
                clipSet = true;
                // Masks are in screen pixels: they are cut to the screen first and only then
                // mapped to the pixels of the target.
                draw.SetClip(
                    PixelRect(clip ? UiSpace::Overlap(*clip, screen) : screen, screenToPixels));
            }
            if (clip && (clip->w <= 0 || clip->h <= 0)) continue;  // masked out entirely
            // The maps apply from right to left: the object's local space to the screen, then the
            // screen to the target.
            UiDrawContext ctx{draw, screenToPixels * space.toScreen, space.rect, text, picture};
            graphic->DrawGraphic(ctx);
        }
    });
    // Widens the clip to the whole screen again, so the last graphic's mask doesn't cut what is
    // drawn next.
    if (clipSet) draw.SetClip(PixelRect(screen, screenToPixels));
}

}  // namespace pomki
