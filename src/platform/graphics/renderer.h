#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/graphics/material.h"
#include "platform/render/affine.h"
#include "platform/render/draw_list.h"

namespace pomki {

class Camera;
class RenderSystem;
class TextRenderer;

// What a drawing component gets each frame from the camera that draws it.
struct RenderContext {
    DrawList& draw;
    const Camera& camera;
    Affine worldToPixels;  // world units (y up) to target pixels (y down)
    TextRenderer* text;    // null when no font is available
    int targetWidth = 0;
    int targetHeight = 0;
    // The draw key of a sorting layer name and order (layers in the project's order).
    DrawKey (*keyOf)(const RenderSystem&, const std::string& sortingLayer, int order) = nullptr;
    const RenderSystem* system = nullptr;
    DrawKey Key(const std::string& sortingLayer, int order) const {
        return keyOf && system ? keyOf(*system, sortingLayer, order) : DrawKey{0, order};
    }
};

// Base of the components that draw in the world (sprites, lines, particles,
// the character's body). While active and enabled a renderer is registered
// with the render system, which asks it to draw once per camera per frame.
class Renderer : public Component {
    POMKI_COMPONENT(Renderer, Component)
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual void Draw(RenderContext& ctx) = 0;

    // This renderer's own material: the first call copies the shared one (or makes a default
    // sprite material), so changing it leaves other renderers alone.
    Material* material();
    // The material as given: shared with every renderer given the same handle; null draws with
    // the renderer's own colours alone.
    MaterialRef sharedMaterial() const { return material_; }
    // Draws with `m` from now on (shared, not copied).
    void SetMaterial(MaterialRef m);

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(ClassBuilder<Renderer>& c);

  protected:
    // The material's tint (white without one).
    Color MaterialTint() const;
    // The material's picture, or null.
    TextureRef MaterialPicture() const;
    DrawKey SortKey(const RenderContext& ctx) const {
        return ctx.Key(sortingLayerName, sortingOrder);
    }

  private:
    MaterialRef material_;
    bool ownsMaterial_ = false;
};

// Something drawn in screen space (a UI canvas): after the world of the
// camera it names, or over everything when it names none.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual const Camera* screenCamera() const = 0;  // null: over everything
    virtual int screenOrder() const = 0;             // lower first
    // `screenToPixels` maps screen points (origin bottom left, the game's
    // 360 x 640 reference scaled to the target) to target pixels.
    virtual void DrawScreen(DrawList& draw, const Affine& screenToPixels, TextRenderer* text) = 0;
};

}  // namespace pomki
