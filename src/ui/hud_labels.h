#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"

namespace pomki {

class Text;

// The time-limit label: shows the limit before play and counts it down once
// a second after GameStart. Display only; the controller keeps the real time.
class UITimer : public Component {
    POMKI_COMPONENT(UITimer, Component)
  public:
    Ref<Text> _text;
    Routine _countDown;
    int _time = 0;

    void Start() override;
    void SetTimerText(float value);
    void SetTimerText(int value);
    void SetTimerText(const std::string& value);
    void GameStart();
    void StopCount();
    void GameOver(const std::string& text);
    static void Describe(ClassBuilder<UITimer>& c);

  private:
    Routine CountDown();
};

// The game-over panel's message.
class UIGameOver : public Component {
    POMKI_COMPONENT(UIGameOver, Component)
  public:
    Ref<Text> _text;
    void SetGameOverText(const std::string& value);
    static void Describe(ClassBuilder<UIGameOver>& c);
};

// The stage number as the player counts it (from 1).
class UIStageNumber : public Component {
    POMKI_COMPONENT(UIStageNumber, Component)
  public:
    Ref<Text> text;
    void Awake() override;
    static void Describe(ClassBuilder<UIStageNumber>& c);
};

// A speech balloon that goes away when the player starts a stroke.
class Fukidashi : public Component {
    POMKI_COMPONENT(Fukidashi, Component)
  public:
    void OnEnable() override;
};

}  // namespace pomki
