#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Animator;
class ParticleSystem;
class Slider;

// The drawing budget: holds the power left, shows it on a slider with three
// heart icons, rates a clear at 3, 2 or 1 hearts from it and makes the
// character sweat and fizz while power runs low before play.
// The gauge never refills by itself: its value changes only through SetValue.
class UIPowerCtrl : public Component {
    POMKI_COMPONENT(UIPowerCtrl, Component)
  public:
    float value = 100;
    Ref<Slider> slider;
    Ref<GameObject> heat1;
    Ref<GameObject> heat2;
    Ref<GameObject> heat3;
    float power_rate = 0.1f;
    bool autoRecovery = true;
    Ref<ParticleSystem> ps;
    Ref<Animator> animator;
    Ref<GameObject> pomki_model;
    Ref<GameObject> pomki_syuwasyuwa_particle;
    Ref<GameObject> pomki_Ase_particle;
    bool game_started = false;

    void SetValue(float v) { value = v; }
    void Gamestart();
    void Initialize();
    void PowerEffectOn();
    void PowerEffectOff();
    void StopAutoRecovery(const std::string& text);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Describe(ClassBuilder<UIPowerCtrl>& c);
};

}  // namespace pomki
