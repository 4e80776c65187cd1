#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Animator;

// The full-screen fade, driven by the animator on its object: state
// "FadeIn" played forwards fades in, backwards from its end fades out; the
// float parameter "Speed" sets how fast (the argument is a duration scale).
// A fade-out asked for while one runs goes on from where it is, at the new
// speed: the screen never clears again on its way to dark.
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

  private:
    bool fadingOut_ = false;  // a fade-out runs or has ended dark
};

}  // namespace pomki
