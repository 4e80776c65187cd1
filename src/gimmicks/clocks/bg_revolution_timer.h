#pragma once

#include <string>

#include "platform/animation/animation_curve.h"
#include "platform/animation/animator.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace pomki {

class UIImage;

// A day that turns to night over the stage's time limit: the planets' disc turns by
// half a turn, the sky blends from noon to night, the sun fades out and the moon in;
// at time over stars burst from the moon, the moon comes alive and the sky flashes.
class BGRevolutionTimer : public Component {
    POMKI_COMPONENT(BGRevolutionTimer, Component)
  public:
    Ref<GameObject> planets;
    Ref<UIImage> bgImage;
    Ref<UIImage> bgImageFlash;  // its object's Animation plays the flash
    Color highnoonColor{1, 1, 1, 1};
    Color nightColor{0, 0, 0, 1};
    Ref<UIImage> sun;
    Ref<UIImage> moon;
    AnimationCurve curve;  // elapsed fraction of the limit → how far into the night
    TemplateRef psStar;
    Ref<Animator> moonAnimator;
    Routine timeForward;

    void Awake() override;
    void GameStart();  // wired to a stage-start list
    void Stop(const std::string& text);
    void TimeOver();
    Routine TimeForward();
    static void Describe(ClassBuilder<BGRevolutionTimer>& c);

  private:
    void Show(float night);
    bool started_ = false;
    bool gameOver_ = false;
};

}  // namespace pomki
