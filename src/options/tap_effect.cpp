#include "options/tap_effect.h"

#include "platform/core/registry.h"

#include "platform/input/input.h"

namespace pomki {

POMKI_REGISTER(TapEffect);

void TapEffect::Describe(ClassBuilder<TapEffect>& c) {
    c.Field("tapEffect", &TapEffect::tapEffect).Field("_camera", &TapEffect::_camera);
}

void TapEffect::Update() {
    if (!Input::GetMouseButtonDown(0) || !tapEffect || !_camera) return;
    // A 2D camera always looks along +z (x and y rotations are not composed).
    const Vector3 forward{0, 0, 1};
    const Vector3 screen = Input::mousePosition() + forward * kDepth;
    tapEffect->transform().SetPosition(_camera->ScreenToWorldPoint(screen));
    tapEffect->Emit(1);
}

}  // namespace pomki
