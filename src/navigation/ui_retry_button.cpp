/*
 * Reloads the active scene, at once or after a fade. RetryWithFade does its preparation
 * immediately and leaves the reload to FadeOutAndLoad, which waits for the same kFadeSeconds that
 * the fader is given.
 */
#include "navigation/ui_retry_button.h"

#include "platform/core/registry.h"

#include "capture/recording_sdk.h"
#include "core/game_manager.h"
#include "platform/core/world.h"
#include "ui/ui_fader.h"

namespace pomki {

POMKI_REGISTER(UIRetryButton);

void UIRetryButton::Describe(ClassBuilder<UIRetryButton>& c) {
    c.Method("RetryImmediately", &UIRetryButton::RetryImmediately)
        .Method("RetryWithFade", &UIRetryButton::RetryWithFade)
        .Method("LoadCurrentScene", &UIRetryButton::LoadCurrentScene);
}

void UIRetryButton::RetryImmediately() {
    LoadCurrentScene();
}

void UIRetryButton::RetryWithFade() {
    if (RecordingSdk::IsRecording()) RecordingSdk::StopRecording();
    GameManager::retried = true;  // the reloaded stage replays this attempt
    // Requested before the wait, so the prefetch gets the fade's 0.2 seconds before the same scene
    // is loaded.
    SceneManager::PrefetchScene(SceneManager::activeSceneName());
    // The fader is optional: without one the wait and the reload still follow.
    if (UIFader* fader = World::Get().FindObjectOfType<UIFader>()) fader->FadeOut(kFadeSeconds);
    StartRoutine(FadeOutAndLoad());
}

Routine UIRetryButton::FadeOutAndLoad() {
    co_await WaitForSeconds(kFadeSeconds);
    LoadCurrentScene();
}

void UIRetryButton::LoadCurrentScene() {
    SceneManager::LoadScene(SceneManager::activeSceneName());
}

}  // namespace pomki
