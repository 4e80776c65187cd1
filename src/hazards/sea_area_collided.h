#pragma once

#include "hazards/i_sea_area_collided.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Rigidbody2D;

// A body's reaction to the sea: a splash, a new mass (light things float,
// heavy ones sink), optionally sinking away after a while, and the scene's
// own reaction list (the character loses the stage from there).
class SeaAreaCollided : public Component, public ISeaAreaCollided {
    POMKI_COMPONENT(SeaAreaCollided, Component)
  public:
    bool needEfx = true;
    float destroyTime = 0;  // seconds; 0 keeps the object
    float mass = 1;
    EventList onCollisionSeaAreaEvent;
    Ref<Rigidbody2D> _rb;

    void Awake() override;
    void OnCollidedSeaArea(const TemplateRef& effect) override;
    static void Describe(ClassBuilder<SeaAreaCollided>& c);
};

}  // namespace pomki
