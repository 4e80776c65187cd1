/*
 * Destroys particles entering the trigger, adds `oneLiquidValue` to the slider for each and clears
 * the stage at the slider's maximum. Without a slider, particles are still taken in but nothing is
 * counted.
 */
#include "gimmicks/liquids/stachoo_cup.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "gimmicks/liquids/liquid_names.h"
#include "platform/physics2d/collider2d.h"
#include "platform/ui/slider.h"

namespace pomki {

POMKI_REGISTER(stachoo_cup);

void stachoo_cup::Describe(ClassBuilder<stachoo_cup>& c) {
    c.Field("oneLiquidValue", &stachoo_cup::oneLiquidValue).Field("_slider", &stachoo_cup::_slider);
}

void stachoo_cup::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    // A particle already taken in (it touched two zones at once) counts once.
    if (o->name() != LiquidName::PARTICLE || o->destroyPending()) return;
    GameObject::Destroy(o);
    Slider* slider = _slider.get();
    if (!slider) return;
    slider->SetValue(slider->value() + oneLiquidValue);
    // Steps need not land exactly on the maximum: from 0 to 10 in steps of 4, the third particle
    // clears the stage.
    if (slider->value() < slider->maxValue()) return;
    if (GameManager* gm = GameManager::Instance()) gm->StageClear();
}

}  // namespace pomki
