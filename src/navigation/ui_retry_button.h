#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"

namespace pomki {

// A stage's retry buttons: reload at once, or stop the recording, mark the
// next attempt as a retry and reload after a short fade-out.
class UIRetryButton : public Component {
    POMKI_COMPONENT(UIRetryButton, Component)
  public:
    static constexpr float kFadeSeconds = 0.2f;

    void RetryImmediately();
    void RetryWithFade();
    Routine FadeOutAndLoad();  // waits the fade (scaled time), then reloads
    void LoadCurrentScene();

    static void Describe(ClassBuilder<UIRetryButton>& c);
};

}  // namespace pomki
