/*
 * Copies the counter zone's total to the HUD gauge on each fixed step and ends the game when that
 * total reaches `full`.
 */
#include "gimmicks/liquids/planter.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "gimmicks/liquids/liquid_counter.h"
#include "platform/ui/slider.h"
#include "ui/ui_manager.h"

namespace pomki {

POMKI_REGISTER(Planter);

void Planter::Describe(ClassBuilder<Planter>& c) {
    c.Field("full", &Planter::full).Field("deadText", &Planter::deadText);
}

void Planter::Awake() {
    _liquidCounter = GetComponentInChildren<LiquidCounter>();
    FindGauge();
}

void Planter::FindGauge() {
    UIManager* ui = UIManager::Instance();
    _slider = ui ? ui->planterLiqudiSlider() : nullptr;
    // The gauge tops out at the same number that loses the stage, 26 by default.
    if (_slider) _slider->SetMaxValue(static_cast<float>(full));
}

void Planter::FixedUpdate() {
    if (!_liquidCounter) return;
    // The HUD may wake after the planter in a scene's order.
    if (!_slider) FindGauge();
    // Refreshing here catches particles destroyed inside the zone since the last enter or exit.
    // The loss check below uses this count, so it works without a gauge.
    const int32_t count = _liquidCounter->Refresh();
    if (_slider) _slider->SetValue(static_cast<float>(count));
    if (count < full) return;
    if (GameManager* gm = GameManager::Instance()) gm->GameOver(deadText);
}

}  // namespace pomki
