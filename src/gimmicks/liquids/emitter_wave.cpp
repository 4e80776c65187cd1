#include "gimmicks/liquids/emitter_wave.h"

#include "platform/core/registry.h"

#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(EmitterWave);

void EmitterWave::Describe(ClassBuilder<EmitterWave>& c) {
    c.Field("waveList", &EmitterWave::waveList).Method("GameStart", &EmitterWave::GameStart);
}

void EmitterWave::GameStart() {
    StartRoutine(StartWave());
}

Routine EmitterWave::StartWave() {
    // By index: the list belongs to the component, which outlives its routine.
    for (size_t i = 0; i < waveList.size(); ++i) {
        // A wait of nothing is no wait: the wave starts in the same frame.
        if (waveList[i].waveWaitTime > 0) co_await WaitForSeconds(waveList[i].waveWaitTime);
        const Wave& w = waveList[i];
        const Vector3 t = w.emitTemplate ? w.emitTemplate->localScale() : Vector3{1, 1, 1};
        const Vector3 scale{t.x * w.liquidSize, t.y * w.liquidSize, t.z * w.liquidSize};
        for (int32_t n = 0; n < w.emitCount; ++n) {
            EmitOne(waveList[i], scale);
            co_await WaitForSeconds(waveList[i].loopInterval);
        }
    }
}

void EmitterWave::EmitOne(const Wave& w, Vector3 scale) {
    if (!w.emitTemplate) return;
    GameObject* copy = GameObject::Instantiate(*w.emitTemplate, transform().position(), 0);
    if (!copy) return;
    copy->transform().SetLocalScale(scale);
    // A template without a body is still emitted, only not launched.
    if (auto* rb = copy->GetComponent<Rigidbody2D>()) {
        Vector2 up = transform().up();
        const float length = up.magnitude();
        if (length > 0) up = up / length;
        rb->SetVelocity(up * w.force);
    }
    if (w.lifeTime > 0) GameObject::Destroy(copy, w.lifeTime);
}

}  // namespace pomki
