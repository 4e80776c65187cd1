/*
 * Applies one size to two cameras and an object, each with its own factor and each skipped when
 * its reference is empty.
 */
#include "options/camera_size_changer.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(CameraSizeChanger);

void CameraSizeChanger::Describe(ClassBuilder<CameraSizeChanger>& c) {
    // SetSize is overloaded, so the cast below selects the version taking a float for binding.
    c.Field("mainCam", &CameraSizeChanger::mainCam)
        .Field("effectCam", &CameraSizeChanger::effectCam)
        .Field("MWTFC", &CameraSizeChanger::MWTFC)
        .Field("size", &CameraSizeChanger::size)
        .Method("SetSize",
                static_cast<void (CameraSizeChanger::*)(float)>(&CameraSizeChanger::SetSize));
}

void CameraSizeChanger::SetSize(float value) {
    // Stored first, because the overload without arguments reads the field.
    size = value;
    SetSize();
}

void CameraSizeChanger::SetSize() {
    if (mainCam) mainCam->orthographicSize = size * 10;
    if (effectCam) effectCam->orthographicSize = size * 20;
    if (MWTFC) MWTFC->transform().SetLocalScale({size * 40, size * 40, 1});
}

}  // namespace pomki
