#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/scene_singleton.h"
#include "platform/core/registry_fwd.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud_labels.h"
#include "ui/ui_count_down_stable_pomki.h"
#include "ui/ui_fader.h"

namespace pomki {

// The stage HUD's one point of access: the widgets gameplay writes into
// (seed and enemy counters, the planter gauge, the goal countdown, the fader,
// the game-over panel), found under fixed paths of its own object.
class UIManager : public SceneSingleton<UIManager> {
    POMKI_COMPONENT(UIManager, Component)
  public:
    Ref<Canvas> Maincanvas;
    Ref<UIGameOver> gameOver;
    Ref<UITimer> timer_;
    Ref<Text> himawariCounterText_;
    Ref<Slider> planterLiqudiSlider_;
    Ref<Text> EnemyCounterText_;
    Ref<UICountDownStablePomki> pomkiGoalCountDown_;
    Ref<UIFader> fader_;
    int32_t DeadEnemyCount = 0;
    std::vector<Ref<GameObject>> EnemyObjects;

    UITimer* timer() const { return timer_.get(); }
    Text* himawariCounterText() const { return himawariCounterText_.get(); }
    Slider* planterLiqudiSlider() const { return planterLiqudiSlider_.get(); }
    Text* EnemyCounterText() const { return EnemyCounterText_.get(); }
    UICountDownStablePomki* pomkiGoalCountDown() const { return pomkiGoalCountDown_.get(); }
    UIFader* fader() const { return fader_.get(); }

    void Awake() override;
    void ShowPomkiGoalCountDown(bool value);
    void SetHimawariCounterText(const std::string& text);
    void SetEnemyCounterText(const std::string& text);
    void ShowGameOverUI(const std::string& text);
    void Enemy_Kill_Count();
    static void Describe(ClassBuilder<UIManager>& c);

  private:
    void WriteEnemyCounter();
};

}  // namespace pomki
