/*
 * Fades the screen by playing animator states and setting their signed speed through one float
 * parameter. Awake must find the animator first; until then each fade request is ignored.
 * fadingOut_ carries over between calls and tells FadeOut whether to jump to the clip's end.
 */
#include "ui/ui_fader.h"

#include "platform/core/registry.h"

#include "platform/animation/animator.h"

namespace pomki {

POMKI_REGISTER(UIFader);

UIFader::UIFader()
    : _hashFadeIn(Animator::StringToHash("FadeIn")),
      _hashGameOver(Animator::StringToHash("GameOver")) {}

void UIFader::Describe(ClassBuilder<UIFader>& c) {
    c.Method("FadeIn", &UIFader::FadeIn)
        .Method("FadeOut", &UIFader::FadeOut)
        .Method("FadeOutGameOver", &UIFader::FadeOutGameOver);
}

void UIFader::Awake() {
    _animator = GetComponent<Animator>();
}

void UIFader::FadeIn(float speed) {
    if (!_animator) return;
    fadingOut_ = false;
    _animator->Play(_hashFadeIn, 0, 0);
    // The argument scales duration, so its inverse is the speed: 2 gives 0.5, half as fast.
    _animator->SetFloat(_animParamSpeed, 1 / speed);
}

void UIFader::FadeOut(float speed) {
    if (!_animator) return;
    // Starts at the clip's end (normalized time 1) because the negative speed below runs it
    // backwards.
    if (!fadingOut_) _animator->Play(_hashFadeIn, 0, 1);
    fadingOut_ = true;
    _animator->SetFloat(_animParamSpeed, -(1 / speed));
}

void UIFader::FadeOutGameOver(float speed) {
    if (!_animator) return;
    // The animator is now in another state, so a later FadeOut has to play its own state afresh.
    fadingOut_ = false;
    _animator->Play(_hashGameOver, 0, 0);
    _animator->SetFloat(_animParamSpeed, 1 / speed);
}

}  // namespace pomki
