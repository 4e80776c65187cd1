#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/slice_border.h"
#include "platform/graphics/sprite_shape.h"
#include "platform/graphics/texture2d.h"

namespace pomki {

// How a sprite covers its draw size.
enum class SpriteDrawMode {
    Simple,  // the picture stretched over the size
    Sliced,  // nine-slice: the border keeps its size, the middle stretches
    Tiled,   // the picture repeated at its own size (a strap)
};

template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::pair<const char*, SpriteDrawMode> values[] = {
        {"Simple", SpriteDrawMode::Simple},
        {"Sliced", SpriteDrawMode::Sliced},
        {"Tiled", SpriteDrawMode::Tiled},
    };
};

// A flat piece of art centred on its object: a picture (content/textures/NAME.png, or its
// material's) or, without one, a shape filled with a colour or a gradient and an optional
// outline. `size` is the drawn size in local units in every mode; a strap changes it at run
// time to stretch between two points.
class SpriteRenderer : public Renderer {
    POMKI_COMPONENT(SpriteRenderer, Renderer)
  public:
    TextureRef sprite;  // null: drawn as `shape`
    Color color{1, 1, 1, 1};
    Vector2 size{1, 1};
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Insets border;              // texels kept unstretched when sliced
    float pixelsPerUnit = 100;  // texels per local unit: tile size and border size

    SpriteShape shape = SpriteShape::Box;
    float cornerRadius = 0.1f;
    int starPoints = 5;
    float starInnerRatio = 0.45f;
    std::vector<Vector2> points;  // a polygon's corners in local units
    SpriteFill fill = SpriteFill::Solid;
    Color gradientColor{1, 1, 1, 1};  // where a gradient ends (linear) or at the rim (radial)
    float gradientAngle = 90;         // degrees: the way a linear gradient runs
    Vector2 gradientCenter{0, 0};     // a radial gradient's centre, fraction of the half size
    float outlineWidth = 0;           // local units, centred on the edge; 0 for none
    Color outlineColor{0, 0, 0, 1};

    void Draw(RenderContext& ctx) override;
    static void Describe(ClassBuilder<SpriteRenderer>& c);

  private:
    std::vector<Vec2> scratch_;
};

}  // namespace pomki
