#pragma once

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace pomki {

class Camera;
class Slider;

// The plate tool: a drag from press to release makes a copy of `plate`
// spanning the two points, at the drag's angle, and pays `hpUsingRatio` per
// world unit of its length from the slider on the object "power". A drag the
// slider cannot pay for, or one shorter than `minDistance`, makes nothing and
// costs nothing. The first plate made starts play, as a first stroke does.
class CreatePlate : public Component {
    POMKI_COMPONENT(CreatePlate, Component)
  public:
    static constexpr const char* kSliderObjectName = "power";
    // The made plate's thickness and depth; its width is the drag's length.
    static constexpr float kPlateThickness = 0.5f;
    static constexpr float kPlateDepth = 5;

    TemplateRef plate;
    float hpUsingRatio = 2;
    // Shorter drags (a tap, a slip of the finger) make no plate: no free
    // zero-width plates.
    float minDistance = 0.3f;
    Ref<Slider> _slider;
    Ref<Camera> cam;
    float distance = 0;
    Vector3 downMousePos;
    Vector3 upMousePos;

    bool Create();
    void ReduceHP();

    void Start() override;
    void Update() override;
    void OnDisable() override { pressed_ = false; }
    static void Describe(ClassBuilder<CreatePlate>& c);

  private:
    // A press on a HUD widget (a button, the tool switch) is not a drag.
    static bool PressedOnUI(Vector3 screen);
    bool pressed_ = false;  // this tool saw the press that a release ends
};

}  // namespace pomki
