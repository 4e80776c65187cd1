/*
 * Drives four small stage widgets: the timer label, the game-over message, the stage number and a
 * speech balloon. The timer and the balloon hook themselves to GameManager's events and do without
 * them when there is no instance, while the other two only write text. The timer shows the limit
 * at Start, counts from GameStart on, and stops through StopCount, either called directly or on
 * game over.
 */
#include "ui/hud_labels.h"

#include "platform/core/registry.h"

#include <cmath>

#include "core/game_manager.h"
#include "platform/ui/text.h"
#include "save/save_data_manager.h"

namespace pomki {

POMKI_REGISTER(UITimer);
POMKI_REGISTER(UIGameOver);
POMKI_REGISTER(UIStageNumber);
POMKI_REGISTER(Fukidashi);

void UITimer::Describe(ClassBuilder<UITimer>& c) {
    c.Field("_text", &UITimer::_text)
        .Field("_time", &UITimer::_time)
        .Method("GameStart", &UITimer::GameStart)
        .Method("StopCount", &UITimer::StopCount);
}

void UITimer::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SetTimerText(gm->deathTime);
    gm->gameOverMethod.Add(this, [this](const std::string& text) { GameOver(text); });
}

void UITimer::SetTimerText(float value) {
    if (!_text) return;
    // Whole seconds only: a limit of 30.7 shows as 30, the same number the countdown begins with.
    _text->SetText(std::to_string(static_cast<long long>(std::floor(value))));
}

void UITimer::SetTimerText(int value) {
    if (_text) _text->SetText(std::to_string(value));
}

void UITimer::SetTimerText(const std::string& value) {
    if (_text) _text->SetText(value);
}

void UITimer::GameStart() {
    _countDown = StartRoutine(CountDown());
}

Routine UITimer::CountDown() {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the count starts at 0, so the label shows 0.
    _time = gm ? static_cast<int>(gm->deathTime) : 0;  // truncated toward zero
    // Zero is included, so it stays up for its own second; _time is -1 once the count has run out.
    while (_time >= 0) {
        SetTimerText(_time);
        co_await WaitForSeconds(1);
        --_time;
    }
}

void UITimer::StopCount() {
    // The handle is empty until GameStart, so a game over before play has nothing to stop.
    if (_countDown.valid()) StopRoutine(_countDown);
}

void UITimer::GameOver(const std::string&) {
    StopCount();
}

void UIGameOver::Describe(ClassBuilder<UIGameOver>& c) {
    c.Field("_text", &UIGameOver::_text).Method("SetGameOverText", &UIGameOver::SetGameOverText);
}

void UIGameOver::SetGameOverText(const std::string& value) {
    if (_text) _text->SetText(value);
}

void UIStageNumber::Describe(ClassBuilder<UIStageNumber>& c) {
    c.Field("text", &UIStageNumber::text);
}

void UIStageNumber::Awake() {
    if (text) text->SetText(std::to_string(SaveDataManager::GetCurrentStage() + 1));
}

void Fukidashi::OnEnable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The listener keeps a reference to the object instead of this, and checks it when the event
    // fires, so a balloon that is gone by then is skipped.
    Ref<GameObject> self = gameObject();
    gm->InitializeLineEvent.AddListener([self] {
        if (GameObject* o = self.get()) o->SetActive(false);
    });
}

}  // namespace pomki
