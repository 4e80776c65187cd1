#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class Animator;

// The full-screen fade, driven by the animator on its object: state
// "FadeIn" played forwards fades in, backwards from its end fades out; the
// float parameter "Speed" sets how fast (the argument is a duration scale).
class UIFader : public Component {
    POMKI_COMPONENT(UIFader, Component)
  public:
    Ref<Animator> _animator;
    int _hashFadeIn;
    int _hashGameOver;
    std::string _animParamSpeed = "Speed";

    UIFader();
    void Awake() override;
    void FadeIn(float speed);
    void FadeOut(float speed);
    void FadeOutGameOver(float speed);
    static void Describe(ClassBuilder<UIFader>& c);
};

}  // namespace pomki
