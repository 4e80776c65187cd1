/*
 * Looks up the cannon's component once in Start, then copies the slider's value into its force on
 * each Update.
 */
#include "gimmicks/mechanics/cannon_slider.h"

#include <string>

#include "gimmicks/mechanics/cannon.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/ui/slider.h"

namespace pomki {

POMKI_REGISTER(cannon_slider);

void cannon_slider::Describe(ClassBuilder<cannon_slider>& c) {
    c.Field("_Cannon", &cannon_slider::_Cannon).Field("_slider", &cannon_slider::_slider);
}

void cannon_slider::Start() {
    GameObject* cannon = _Cannon.get();
    Cannon_script = cannon ? cannon->GetComponent<Cannon>() : nullptr;
    if (Cannon* script = Cannon_script.get()) Log::Info(std::to_string(script->force));
}

void cannon_slider::Update() {
    Cannon* script = Cannon_script.get();
    Slider* slider = _slider.get();
    // Replaces the authored force. Cannon reads force only after its shot delay, so slider moves
    // made during that delay still count.
    if (script && slider) script->force = slider->value();
}

}  // namespace pomki
