#pragma once

#include "platform/core/math.h"
#include "platform/graphics/renderer.h"

namespace pomki {

// How one liquid particle is drawn so that many read as one body of water: a
// wide soft halo that melts into its neighbours' (every halo of the frame
// under every core), a smaller core of deeper blue, and a glint that slides
// towards where the drop is going. All three are copies of cached pictures,
// so a stream of hundreds of drops costs a few hundred rectangle copies.
class WaterDropRenderer : public Renderer {
    POMKI_COMPONENT(WaterDropRenderer, Renderer)
  public:
    float haloRadius = 0.42f;  // world units, before the object's scale
    float coreRadius = 0.15f;
    Color haloColor{0.3f, 0.64f, 0.95f, 0.85f};
    Color coreColor{0.2f, 0.52f, 0.9f, 0.7f};
    Color glintColor{0.9f, 0.97f, 1, 0.8f};

    void Draw(RenderContext& ctx) override;
    static void Describe(ClassBuilder<WaterDropRenderer>& c);
};

}  // namespace pomki
