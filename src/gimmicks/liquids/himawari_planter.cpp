/*
 * Turns particle hits into gauge steps, and a full gauge into one emission from each seed emitter
 * that was found. Start resolves the slider and the emitters from the authored objects, and the
 * collision handler then works through those references. The slider's own value is the running
 * total, so setting it elsewhere shifts when the seeds come.
 */
#include "gimmicks/liquids/himawari_planter.h"

#include "platform/core/registry.h"

#include "gimmicks/liquids/liquid_emitter.h"
#include "gimmicks/liquids/liquid_names.h"
#include "platform/physics2d/collision2d.h"
#include "platform/ui/slider.h"

namespace pomki {

POMKI_REGISTER(himawari_planter);

void himawari_planter::Describe(ClassBuilder<himawari_planter>& c) {
    c.Field("himawari_mizu", &himawari_planter::himawari_mizu)
        .Field("seedEmitter1", &himawari_planter::seedEmitter1)
        .Field("seedEmitter2", &himawari_planter::seedEmitter2)
        .Field("seedEmitter3", &himawari_planter::seedEmitter3)
        .Field("oneLiquidValue", &himawari_planter::oneLiquidValue);
}

namespace {

LiquidEmitter* EmitterOn(const Ref<GameObject>& o) {
    return o ? o->GetComponent<LiquidEmitter>() : nullptr;
}

}  // namespace

void himawari_planter::Start() {
    _slider = himawari_mizu ? himawari_mizu->GetComponent<Slider>() : nullptr;
    _liquidEmitter1 = EmitterOn(seedEmitter1);
    _liquidEmitter2 = EmitterOn(seedEmitter2);
    _liquidEmitter3 = EmitterOn(seedEmitter3);
}

void himawari_planter::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject.get();
    // A particle already marked for destruction is passed over, so a second contact cannot count
    // it twice.
    if (!other || other->name() != LiquidName::PARTICLE || other->destroyPending()) return;
    GameObject::Destroy(other);
    Slider* slider = _slider.get();
    if (!slider) return;
    slider->SetValue(slider->value() + oneLiquidValue);
    if (slider->value() < slider->maxValue()) return;
    // What goes past the maximum is not carried over: on a gauge from 0 to 10 with steps of 3, the
    // fourth hit fills it and the next round starts at 0.
    slider->SetValue(slider->minValue());
    for (const Ref<LiquidEmitter>& e : {_liquidEmitter1, _liquidEmitter2, _liquidEmitter3})
        if (e) e->CreateOne();
}

}  // namespace pomki
