#include "gimmicks/enemies/ufo.h"

#include "platform/core/registry.h"

#include "gimmicks/enemies/stachoo_moving.h"
#include "gimmicks/liquids/liquid_emitter.h"
#include "platform/animation/animator.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(UFO);

void UFO::Describe(ClassBuilder<UFO>& c) {
    c.Field("Payload", &UFO::Payload)
        .Field("enemy_animator", &UFO::enemy_animator)
        .Field("_Liq", &UFO::_Liq)
        .Field("tyrano", &UFO::tyrano)
        .Method("GameStart", &UFO::GameStart)
        .Method("WaitAndStart", &UFO::WaitAndStart)
        .Method("Liq_Start", &UFO::Liq_Start)
        .Method("tyrano_on", &UFO::tyrano_on);
}

void UFO::Awake() {
    // Still and empty-looking before play.
    if (Payload) Payload->SetActive(false);
    if (enemy_animator) enemy_animator->SetEnabled(false);
}

void UFO::GameStart() {
    if (Payload) {
        Payload->SetActive(true);
        Carry();
    }
    if (enemy_animator) enemy_animator->SetEnabled(true);
}

void UFO::Carry() {
    // Only while the load is still ours: once released it moves on its own.
    if (Payload->parent() == nullptr) return;
    for (Rigidbody2D* body : Payload->GetComponentsInChildren<Rigidbody2D>()) {
        if (!body->simulated()) continue;  // authored out of physics: left so
        body->SetSimulated(false);
        carried_.push_back(body);
    }
}

void UFO::WaitAndStart() {
    if (!Payload) return;
    Payload->SetParent(nullptr, true);
    for (const Ref<Rigidbody2D>& body : carried_) {
        if (body) body->SetSimulated(true);
    }
    carried_.clear();
}

void UFO::Liq_Start() {
    LiquidEmitter* emitter = _Liq.get();
    if (!emitter) return;
    // The muzzle is taken where the saucer is now, not where it waited.
    emitter->SetUp();
    emitter->GameStart();
}

void UFO::tyrano_on() {
    if (!tyrano) return;
    if (auto* machine = tyrano->GetComponent<stachoo_moving>()) machine->move_start();
}

}  // namespace pomki
