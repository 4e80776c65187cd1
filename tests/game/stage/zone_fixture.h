#pragma once

#include <string>

#include "core/game_manager.h"
#include "game/stage/stage_fixture.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "ui/ui_manager.h"

namespace pomki::test {

// A stage without a stage's own objects: the camera, the stage controller and
// the HUD from the real templates, in a scene outside the stage list (its
// authored time limit holds). Zones and bodies are placed by each test.
class ZoneTest : public StageTest {
  protected:
    void SetUp() override {
        world_->ResetActiveScene("ZoneTest");
        Place("GameManager");
        ASSERT_NE(gm(), nullptr);
        gm()->deathTime = 100;  // far beyond every test: the time limit never ends one
    }

    // A copy of a content template at `at`.
    GameObject* Place(const std::string& name, Vector2 at = {}) {
        std::shared_ptr<const Template> t = world_->content()->LoadTemplate(name);
        return GameObject::Instantiate(*t, Vector3(at));
    }
    void PlaceHud() {
        Place("HUD");
        // Its full-screen fade is all a software frame draws at length; no zone looks at it.
        if (GameObject* fader = GameObject::Find("HUD(Clone)/Canvas/Fader"))
            fader->SetActive(false);
    }
    UIManager* ui() { return UIManager::Instance(); }

    // A round body standing in for a character part or a stage object; it
    // floats unless given gravity.
    GameObject* Body(const std::string& name, const std::string& tag, int layer, Vector2 at,
                     bool gravity = false, float radius = 0.25f) {
        GameObject* o = world_->CreateObject(name);
        o->SetTag(tag);
        o->SetLayer(layer);
        o->transform().SetPosition(Vector3(at));
        auto* rb = o->AddComponent<Rigidbody2D>();
        if (!gravity) rb->SetGravityScale(0);
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    static void MoveTo(GameObject* o, Vector2 at) { o->transform().SetPosition(Vector3(at)); }
    // Runs frames until `done` holds (at most `limit`); returns how many ran.
    template <class Pred>
    int FramesUntil(Pred done, int limit = 120) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace pomki::test
