/*
 * Takes the main camera in Awake and, when setSize is called, works out its orthographic size from
 * the screen's current shape.
 */
#include "options/camera_aspect_changer.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(CameraAspectChanger);

void CameraAspectChanger::Describe(ClassBuilder<CameraAspectChanger>& c) {
    c.Field("x_aspect", &CameraAspectChanger::x_aspect)
        .Field("y_aspect", &CameraAspectChanger::y_aspect)
        .Field("defaultSize", &CameraAspectChanger::defaultSize)
        .Method("setSize", &CameraAspectChanger::setSize);
}

void CameraAspectChanger::Awake() {
    mainCam = Camera::main();
}

void CameraAspectChanger::setSize() {
    if (!mainCam || Screen::height() <= 0) return;
    const float screenAspect = static_cast<float>(Screen::width()) / Screen::height();
    // With the default fields a 1080 x 2160 screen has aspect 0.5, giving 0.5625 * 10 / 0.5 =
    // 11.25; a 9:16 screen gives exactly 10.
    mainCam->orthographicSize = (x_aspect / y_aspect) * defaultSize / screenAspect;
}

}  // namespace pomki
