/*
 * Runs a countdown tied to the widget's visibility: enabling it starts the routine, disabling it
 * stops the routine, and the routine hides the widget when it is done. The _CDroutine handle links
 * the three, since a valid one means a count is already under way. Init must come before a count
 * for the number and its animation to show, as empty references are skipped.
 */
#include "ui/ui_count_down_stable_pomki.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/ui/text.h"

namespace pomki {

POMKI_REGISTER(UICountDownStablePomki);

void UICountDownStablePomki::Describe(ClassBuilder<UICountDownStablePomki>& c) {
    c.Field("seconds", &UICountDownStablePomki::seconds)
        .Field("_currentSeconds", &UICountDownStablePomki::_currentSeconds)
        .Method("Init", &UICountDownStablePomki::Init);
}

void UICountDownStablePomki::Init() {
    _animator = GetComponent<Animator>();
    _text = GetComponent<Text>();
}

void UICountDownStablePomki::OnEnable() {
    if (!_CDroutine.valid()) _CDroutine = StartRoutine(CountDown());
}

void UICountDownStablePomki::OnDisable() {
    if (!_CDroutine.valid()) return;
    StopRoutine(_CDroutine);
    // OnEnable starts a count only when the handle is empty, so a stopped one left here would
    // block the next showing.
    _CDroutine = Routine();
}

Routine UICountDownStablePomki::CountDown() {
    _currentSeconds = seconds;
    while (_currentSeconds >= 0) {
        if (Text* text = _text.get()) text->SetText(std::to_string(_currentSeconds));
        // Playing from time 0 restarts the state, so each number gets its own pop.
        if (Animator* animator = _animator.get()) animator->Play("Count", 0, 0);
        co_await WaitForSeconds(1);
        --_currentSeconds;
    }
    // Past 0: the last pop freezes and the widget goes away by itself.
    if (Animator* animator = _animator.get()) animator->speed = 0;
    gameObject()->SetActive(false);
}

}  // namespace pomki
