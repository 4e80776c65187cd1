#pragma once

#include "platform/core/system.h"
#include "platform/render/draw_list.h"

namespace pomki {

class World;

// Draws what the ad layer shows over the game's frame, after everything else and before the
// frame's screenshots: the drawn banners and the full-screen ad. Made by the runner after the
// render system; draws nothing in a run without an ad layer, a render system or drawing.
class AdOverlay : public System {
  public:
    explicit AdOverlay(World& world) : world_(world) {}
    void Render() override;

  private:
    World& world_;
    DrawList draw_;
};

}  // namespace pomki
