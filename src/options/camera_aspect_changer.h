#pragma once

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// Fits the main camera to the screen's shape: the visible width stays that of
// an x_aspect : y_aspect screen at half-height defaultSize, so taller screens
// see more height and wider ones less.
class CameraAspectChanger : public Component {
    POMKI_COMPONENT(CameraAspectChanger, Component)
  public:
    float x_aspect = 9;
    float y_aspect = 16;
    float defaultSize = 10;
    Ref<Camera> mainCam;  // the main camera, taken at creation

    // Bound in scenes; no code calls it.
    void setSize();

    void Awake() override;
    static void Describe(ClassBuilder<CameraAspectChanger>& c);
};

}  // namespace pomki
