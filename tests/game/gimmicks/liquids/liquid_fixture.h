#pragma once

#include <string>
#include <vector>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "gimmicks/liquids/liquid_names.h"

namespace pomki::test {

// Liquid gimmicks from their real templates, over the stage controller (and
// the HUD where a test places it).
class LiquidTest : public ZoneTest {
  protected:
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        world_->ForEachObject(
            [&](GameObject& o) {
                if (o.name() == name && !o.destroyPending()) found.push_back(&o);
            },
            false);
        return found;
    }
    int Particles() { return static_cast<int>(Named(LiquidName::PARTICLE).size()); }
    // A drop of the real template, falling unless told otherwise.
    GameObject* Drop(Vector2 at, bool gravity = true) {
        GameObject* d = Place(LiquidName::PARTICLE_TEMPLATE, at);
        if (!gravity) d->GetComponent<Rigidbody2D>()->SetGravityScale(0);
        return d;
    }
    // Seconds of frames at 60 a second.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace pomki::test
