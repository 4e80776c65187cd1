/*
 * Shows the remaining power on the slider every frame and derives the heart rating, the icons and
 * the character's low-power effects from it. Awake finds the character's model, from which Start
 * takes the animator. Initialize makes the current value the slider's full scale, so the starting
 * power must be set before it. Gamestart ends the effects for good by setting the flag that
 * LateUpdate checks.
 */
#include "line/ui_power_ctrl.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/graphics/particle_system.h"
#include "platform/ui/slider.h"

namespace pomki {

POMKI_REGISTER(UIPowerCtrl);

void UIPowerCtrl::Describe(ClassBuilder<UIPowerCtrl>& c) {
    c.Field("value", &UIPowerCtrl::value)
        .Field("slider", &UIPowerCtrl::slider)
        .Field("heat1", &UIPowerCtrl::heat1)
        .Field("heat2", &UIPowerCtrl::heat2)
        .Field("heat3", &UIPowerCtrl::heat3)
        .Field("power_rate", &UIPowerCtrl::power_rate)
        .Field("autoRecovery", &UIPowerCtrl::autoRecovery)
        .Field("ps", &UIPowerCtrl::ps)
        .Field("game_started", &UIPowerCtrl::game_started)
        .Method("SetValue", &UIPowerCtrl::SetValue)
        .Method("Gamestart", &UIPowerCtrl::Gamestart)
        .Method("Initialize", &UIPowerCtrl::Initialize)
        .Method("PowerEffectOn", &UIPowerCtrl::PowerEffectOn)
        .Method("PowerEffectOff", &UIPowerCtrl::PowerEffectOff)
        .Method("StopAutoRecovery", &UIPowerCtrl::StopAutoRecovery);
}

void UIPowerCtrl::Awake() {
    if (GameObject* pomki = GameObject::Find("Pomki3D_RagDoll")) {
        if (Transform* model = pomki->transform().Find("Model")) pomki_model = model->gameObject();
    }
}

void UIPowerCtrl::Start() {
    if (GameObject* model = pomki_model.get()) animator = model->GetComponent<Animator>();
    pomki_syuwasyuwa_particle = GameObject::Find("syuwa_syuwa_effect");
    pomki_Ase_particle = GameObject::Find("Pomki_ase");
    // Hidden until LateUpdate sees low power; the handles are kept so that it can switch them on
    // again.
    if (pomki_syuwasyuwa_particle) pomki_syuwasyuwa_particle->SetActive(false);
    if (pomki_Ase_particle) pomki_Ase_particle->SetActive(false);
    game_started = false;
}

void UIPowerCtrl::LateUpdate() {
    if (Slider* s = slider.get()) s->SetValue(value);
    GameManager* gm = GameManager::Instance();
    // Splits a gauge of 100 into thirds: 50 gives 150 and two hearts, 20 gives 60 and one. The
    // slider's maximum is not consulted.
    float v3 = value * 3;
    if (v3 > 200) {
        if (gm) gm->clearHeart = 3;
    } else if (v3 > 100) {
        if (gm) gm->clearHeart = 2;
        // Set on every frame spent in this band, during play too, unlike the particles.
        if (Animator* a = animator.get()) a->SetTrigger("Aseri");
        if (heat3) heat3->SetActive(false);
        if (!game_started && pomki_Ase_particle) pomki_Ase_particle->SetActive(true);
    } else if (v3 > 0) {
        // At zero or below no branch runs, so clearHeart keeps its last value.
        if (gm) gm->clearHeart = 1;
        if (heat2) heat2->SetActive(false);
        if (!game_started && pomki_syuwasyuwa_particle) pomki_syuwasyuwa_particle->SetActive(true);
    }
}

void UIPowerCtrl::Gamestart() {
    if (pomki_Ase_particle) pomki_Ase_particle->SetActive(false);
    if (pomki_syuwasyuwa_particle) pomki_syuwasyuwa_particle->SetActive(false);
    game_started = true;
}

void UIPowerCtrl::Initialize() {
    if (GameManager* gm = GameManager::Instance()) {
        // Registered with this component as the owner; the handler only clears autoRecovery.
        gm->gameOverMethod.Add(this, [this](const std::string& text) { StopAutoRecovery(text); });
    }
    if (Slider* s = slider.get()) {
        s->SetMaxValue(value);
        s->SetValue(value);
    }
}

void UIPowerCtrl::PowerEffectOn() {
    // Switches the particle system's whole object; without ps nothing happens.
    if (ps) ps->gameObject()->SetActive(true);
}

void UIPowerCtrl::PowerEffectOff() {
    if (ps) ps->gameObject()->SetActive(false);
}

// Nothing refills the gauge, so there is no recovery to stop; the flag
// records that play has ended.
void UIPowerCtrl::StopAutoRecovery(const std::string&) {
    autoRecovery = false;
}

}  // namespace pomki
