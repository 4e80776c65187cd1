#pragma once

#include <string>

#include "game/stage/zone_fixture.h"
#include "gimmicks/plates/plate.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki::test {

// Plates from the real templates in a bare stage (camera, controller, HUD),
// with boxes to load them.
class PlateTest : public ZoneTest {
  protected:
    // A copy of a plate template, `width` long and half a unit thick.
    Plate* PlacePlate(const std::string& kind, Vector2 at, float width = 3) {
        GameObject* o = Place(kind, at);
        o->transform().SetLocalScale({width, 0.5f, 1});
        return o->GetComponent<Plate>();
    }
    // A falling box of `mass` kilograms.
    GameObject* Box(const std::string& name, Vector2 at, float mass, float size = 0.6f) {
        GameObject* o = world_->CreateObject(name);
        o->SetTag("Rock");
        o->SetLayer(21);
        o->transform().SetPosition(Vector3(at));
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetMass(mass);
        o->AddComponent<BoxCollider2D>()->SetSize({size, size});
        return o;
    }
};

}  // namespace pomki::test
