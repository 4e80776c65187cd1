/*
 * Creates the effect objects from their templates in Start, then moves and switches them in Update
 * from the pointer and button 0. The drag object follows the pointer even while no button is down,
 * whereas the click object moves only on a press and so stays where the touch began. The helpers
 * accept null, so an empty template disables just its own effect.
 */
#include "options/input_manager.h"

#include "platform/core/registry.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"

namespace pomki {

POMKI_REGISTER(InputManager);

namespace {

void Place(GameObject* object, Vector3 p) {
    if (object) object->transform().SetPosition(p);
}

void Play(ParticleSystem* s, bool on) {
    if (!s) return;
    on ? s->Play() : s->Stop();
}

}  // namespace

void InputManager::Describe(ClassBuilder<InputManager>& c) {
    c.Field("CLICK_PARTICLE", &InputManager::CLICK_PARTICLE)
        .Field("DRAG_PARTICLE", &InputManager::DRAG_PARTICLE);
}

void InputManager::Start() {
    if (CLICK_PARTICLE) {
        m_ClickParticle = GameObject::Instantiate(*CLICK_PARTICLE);
        m_ClickParticleSystem = m_ClickParticle->GetComponentInChildren<ParticleSystem>();
    }
    if (DRAG_PARTICLE) {
        m_DragParticle = GameObject::Instantiate(*DRAG_PARTICLE);
        m_DragParticleSystem = m_DragParticle->GetComponentInChildren<ParticleSystem>();
    }
    // Stopped at once, so that neither effect plays before the first press.
    Play(m_ClickParticleSystem.get(), false);
    Play(m_DragParticleSystem.get(), false);
}

void InputManager::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 screen = Input::mousePosition();
    screen.z = kDepth;
    const Vector3 point = cam->ScreenToWorldPoint(screen);
    Place(m_DragParticle.get(), point);
    if (Input::GetMouseButtonDown(0)) {
        // Moved before it plays, so the burst starts at this touch and not at the previous one.
        Place(m_ClickParticle.get(), point);
        Play(m_ClickParticleSystem.get(), true);
        Play(m_DragParticleSystem.get(), true);
    }
    if (Input::GetMouseButtonUp(0)) {
        Play(m_ClickParticleSystem.get(), false);
        Play(m_DragParticleSystem.get(), false);
    }
}

}  // namespace pomki
