#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture2d.h"
#include "platform/ui/ui_space.h"

namespace pomki {

class World;

// The root of a UI: a screen-sized rect (in canvas units, see CanvasScaler)
// that its objects are laid out in, drawn as one screen layer. The canvas
// drives its own Transform so that the world positions of its objects mean
// something: screen pixels for an overlay, the plane in front of the camera
// otherwise. A canvas below another canvas is part of the outer one.
class Canvas : public Component, public ScreenLayer {
    POMKI_COMPONENT(Canvas, Component)
  public:
    // Overlay: drawn over everything. Camera: drawn right after the world of
    // `worldCamera` (a background behind later cameras), placed `planeDistance`
    // in front of it; without a camera it draws as an overlay.
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 10;
    int sortingOrder = 0;

    ~Canvas() override;

    // Screen pixels per canvas unit: the CanvasScaler's on this object, or 1.
    float scaleFactor() const;
    // The canvas rect and its map to the screen; the space its objects are laid out in.
    UiSpace space() const;
    bool isRootCanvas() const;
    // The outermost canvas above the object (or on it); null when there is none.
    static Canvas* RootOf(const GameObject& object);
    // The camera it draws with, or null when it draws as an overlay.
    const Camera* drawCamera() const;

    // Lays out every object of the canvas now; layouts otherwise happen when
    // the canvas draws or the pointer is tested against it.
    void UpdateLayout();
    static void ForceUpdateCanvases();

    // Draws the canvas's widgets; `picture` gives the texture of a picture
    // for the target (none: pictures are left out).
    void Draw(DrawList& draw, const Affine& screenToPixels, TextRenderer* text,
              std::function<const Texture*(const Texture2D&)> picture = {});

    // Root canvases of `world` that are showing, in the order they are drawn.
    static std::vector<Canvas*> Showing(const World& world);

    // ScreenLayer
    const Camera* screenCamera() const override { return drawCamera(); }
    int screenOrder() const override { return sortingOrder; }
    void DrawScreen(DrawList& draw, const Affine& screenToPixels, TextRenderer* text) override;

    void OnEnable() override;
    // Laid out after the frame's updates, so positions read in the next frame's
    // updates are those the screen showed.
    void LateUpdate() override;
    void OnDisable() override;
    static void Describe(ClassBuilder<Canvas>& c);

  private:
    void PlaceTransform();
    void Unlist();

    uint64_t enableSequence_ = 0;  // later enabled canvases draw on top of equals
    bool listed_ = false;
};

template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr std::pair<const char*, Canvas::RenderMode> values[] = {
        {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}};
};
}  // namespace pomki
