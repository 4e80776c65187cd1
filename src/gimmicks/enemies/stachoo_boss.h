#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class SoundManager;

// The boss: its stage plays the boss music while it is there. The music ends
// with the boss: when the boss goes (its stage left by a clear, a loss, a
// retry or the way home, or the boss itself destroyed) the usual music comes
// back, so the boss's theme never follows the player onto the result or home
// screen. A reloaded boss stage starts the theme afresh.
class stachoo_boss : public Component {
    POMKI_COMPONENT(stachoo_boss, Component)
  public:
    static constexpr const char* kBossMusic = "ikarino_tettui";
    // What the sound service plays when it starts, and everywhere but here.
    static constexpr const char* kUsualMusic = "Lilac";
    static constexpr float kFadeSeconds = 0.1f;

    Ref<SoundManager> Sound;

    void Start() override;
    void OnDestroy() override;
    void DelayMethod();
    static void Describe(ClassBuilder<stachoo_boss>& c);

  private:
    bool playing_ = false;  // this boss started its music
};

}  // namespace pomki
