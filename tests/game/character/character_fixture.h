#pragma once

#include <string>

#include "character/pomki_ragdoll.h"
#include "core/game_manager.h"
#include "core/game_start.h"
#include "game/stage/stage_fixture.h"
#include "platform/content/content.h"
#include "platform/graphics/render_system.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "sound/sound_manager.h"
#include "ui/ui_manager.h"

namespace pomki::test {

// A bare stage of real content: camera, stage controller, HUD and sound service from their
// templates; tests add the character and what it meets.
class CharacterTest : public StageTest {
  protected:
    void SetUp() override {
        world_->ResetActiveScene("CharacterTest");
        StopDrawing();
        for (const char* name : {"MainCamera", "GameManager", "HUD", "SoundManager"}) Place(name);
    }

    // Nothing here is judged by its picture: frames run without drawing.
    void StopDrawing() {
        if (RenderSystem* render = world_->GetSystem<RenderSystem>()) world_->RemoveSystem(render);
    }

    GameObject* Place(const std::string& templateName) {
        return GameObject::Instantiate(*world_->content()->LoadTemplate(templateName));
    }

    // The ragdoll template with its feet at `at`, started by a stage-start list as a stage
    // scene wires it: {target: Pomki3D_RagDoll, type: PomkiRagdoll, method: GameStart}.
    PomkiRagdoll* PlaceRagdoll(Vector3 at) {
        GameObject* root = Place("Pomki3D_RagDoll");
        root->SetName("Pomki3D_RagDoll");  // as a scene placing the template names it
        root->transform().SetPosition(at);
        auto* ragdoll = root->GetComponent<PomkiRagdoll>();
        GameObject* start = world_->CreateObject("StageStart");
        auto* gameStart = start->AddComponent<GameStart>();
        EventList::Call call;
        call.target = root->name();
        call.type = "PomkiRagdoll";
        call.method = "GameStart";
        call.object = root;
        call.component = ragdoll;
        call.info = PomkiRagdoll::StaticClass().FindMethod("GameStart");
        gameStart->gameStartEvent.AddCall(call);
        return ragdoll;
    }

    static GameObject* Bone(PomkiRagdoll& ragdoll, const std::string& below) {
        Transform* t = ragdoll.transform().Find("Model/PomkiAmt/" + below);
        return t ? t->gameObject() : nullptr;
    }
    static GameObject* Hips(PomkiRagdoll& r) { return Bone(r, "Spine.000"); }
    static GameObject* Chest(PomkiRagdoll& r) { return Bone(r, "Spine.000/Spine.001/Spine.002"); }

    // A small dynamic ball with the given tag.
    GameObject* Ball(const std::string& tag, Vector2 at, float radius = 0.1f) {
        GameObject* ball = world_->CreateObject(tag + "Ball");
        ball->SetTag(tag);
        ball->transform().SetPosition(at);
        ball->AddComponent<Rigidbody2D>()->SetMass(0.05f);
        ball->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return ball;
    }

    GameObject* Ground(float top) {
        GameObject* ground = world_->CreateObject("Ground");
        ground->transform().SetPosition({0, top - 0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        return ground;
    }

    // Frames until `done` holds, at most `limit`; returns the frames run.
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

    std::string SeedCounter() { return UIManager::Instance()->himawariCounterText()->text; }
};

}  // namespace pomki::test
