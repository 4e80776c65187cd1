#pragma once

#include <string>

#include "game/character/character_fixture.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki::test {

// A bare stage of real content (camera, controller, HUD, sound service) where a test
// places the gimmick templates it looks at.
class GimmickTest : public CharacterTest {
  protected:
    GameObject* PlaceAt(const std::string& templateName, Vector2 at, float rotation = 0) {
        GameObject* o = Place(templateName);
        o->transform().SetPosition({at.x, at.y, 0});
        o->transform().SetRotationZ(rotation);
        return o;
    }

    // A dynamic box of `mass` kg on the Default layer.
    GameObject* Box(Vector2 at, Vector2 size = {0.5f, 0.5f}, float mass = 1) {
        GameObject* box = world_->CreateObject("Box");
        box->transform().SetPosition(at);
        box->AddComponent<Rigidbody2D>()->SetMass(mass);
        box->AddComponent<BoxCollider2D>()->SetSize(size);
        return box;
    }

    template <class C>
    static C* In(GameObject* root, const std::string& path) {
        Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
        return t ? t->gameObject()->GetComponent<C>() : nullptr;
    }
};

}  // namespace pomki::test
