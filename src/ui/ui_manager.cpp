/*
 * Gathers the stage's HUD widgets in Awake and passes gameplay's updates on to them. The lookups
 * use fixed paths under this object, and a widget that is not found leaves its reference empty,
 * which the methods here check before use. Game over arrives through GameManager's event and ends
 * in ShowGameOverUI. Kills go the other way: Enemy_Kill_Count updates the counter and, when it
 * reaches the number of enemies found in Awake, tells GameManager that the stage is cleared.
 */
#include "ui/ui_manager.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "core/tags.h"
#include "platform/camera/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud_labels.h"
#include "ui/ui_count_down_stable_pomki.h"
#include "ui/ui_fader.h"

namespace pomki {

POMKI_REGISTER(UIManager);

void UIManager::Describe(ClassBuilder<UIManager>& c) {
    c.Field("Maincanvas", &UIManager::Maincanvas)
        .Field("DeadEnemyCount", &UIManager::DeadEnemyCount)
        .Method("ShowPomkiGoalCountDown", &UIManager::ShowPomkiGoalCountDown)
        .Method("SetHimawariCounterText", &UIManager::SetHimawariCounterText)
        .Method("SetEnemyCounterText", &UIManager::SetEnemyCounterText)
        .Method("ShowGameOverUI", &UIManager::ShowGameOverUI)
        .Method("Enemy_Kill_Count", &UIManager::Enemy_Kill_Count);
}

namespace {

// Returns null both when nothing lies at the path and when the object there has no such component.
template <class T>
T* ChildComponent(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void UIManager::Awake() {
    // When the check fails, Awake ends before it looks up widgets or subscribes to game over.
    if (!CheckInstance()) return;
    GameObject& self = *gameObject();
    if (Maincanvas) Maincanvas->worldCamera = Camera::main();

    gameOver = ChildComponent<UIGameOver>(self, "Canvas/GameOverUI");
    // The panel is looked up while still as authored, then hidden until ShowGameOverUI turns it
    // on.
    if (gameOver) gameOver->gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameOverMethod.Add(this, [this](const std::string& text) { ShowGameOverUI(text); });
    }
    timer_ = ChildComponent<UITimer>(self, "Canvas/Timer");
    himawariCounterText_ = ChildComponent<Text>(self, "Canvas/himawari_seed_counter");
    EnemyCounterText_ = ChildComponent<Text>(self, "Canvas/Enemy_counter");
    planterLiqudiSlider_ = ChildComponent<Slider>(self, "Canvas/PlanterLiquidCountSlider");
    if (Transform* countDown = self.transform().Find("Canvas/PomkiGoalCountDown")) {
        pomkiGoalCountDown_ = countDown->gameObject()->GetComponent<UICountDownStablePomki>();
        // Init comes before the hiding so the widget has its label and animator when
        // ShowPomkiGoalCountDown first enables it.
        if (pomkiGoalCountDown_) pomkiGoalCountDown_->Init();
        countDown->gameObject()->SetActive(false);
    }
    fader_ = ChildComponent<UIFader>(self, "Canvas/Fader");
    if (Canvas* background = ChildComponent<Canvas>(self, "BackGroundCanvas")) {
        background->worldCamera = Camera::main();
    }
    // This list is the total behind the counter and the clear check; enemies that appear later are
    // not added here.
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag(TagName::ENEMY))
        EnemyObjects.push_back(enemy);
    WriteEnemyCounter();
}

void UIManager::ShowPomkiGoalCountDown(bool value) {
    if (UICountDownStablePomki* countDown = pomkiGoalCountDown_.get())
        countDown->gameObject()->SetActive(value);
}

void UIManager::SetHimawariCounterText(const std::string& text) {
    if (Text* t = himawariCounterText_.get()) t->SetText(text);
}

void UIManager::SetEnemyCounterText(const std::string& text) {
    if (Text* t = EnemyCounterText_.get()) t->SetText(text);
}

void UIManager::ShowGameOverUI(const std::string& text) {
    // Without a panel the message is dropped.
    if (!gameOver) return;
    gameOver->gameObject()->SetActive(true);
    gameOver->SetGameOverText(text);
}

void UIManager::WriteEnemyCounter() {
    SetEnemyCounterText(std::to_string(DeadEnemyCount) + "/" + std::to_string(EnemyObjects.size()));
}

void UIManager::Enemy_Kill_Count() {
    ++DeadEnemyCount;
    WriteEnemyCounter();
    // With three enemies the label goes from 0/3 to 3/3, and the third kill clears the stage,
    // after the label has been written.
    if (DeadEnemyCount >= static_cast<int32_t>(EnemyObjects.size())) {
        if (GameManager* gm = GameManager::Instance()) gm->StageClear();
    }
}

}  // namespace pomki
