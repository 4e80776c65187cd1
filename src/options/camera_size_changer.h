#pragma once

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// Zooms the main and the effect camera together (half-heights size x 10 and
// size x 20) and scales MWTFC with them (size x 40 across, 1 deep).
class CameraSizeChanger : public Component {
    POMKI_COMPONENT(CameraSizeChanger, Component)
  public:
    Ref<Camera> mainCam;
    Ref<Camera> effectCam;
    Ref<GameObject> MWTFC;
    float size = 1;

    void SetSize(float value);  // stores and applies
    void SetSize();             // applies the stored size

    static void Describe(ClassBuilder<CameraSizeChanger>& c);
};

}  // namespace pomki
