#pragma once

#include <cstdint>
#include <memory>

#include "platform/animation/clip_cursor.h"
#include "platform/animation/clip_field.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class ClipBinding;

// Plays one clip on its object without a state machine. With
// playAutomatically the clip starts over whenever the component is enabled;
// Play starts it over from code or a scene. It runs on scaled time times
// `speed`, calls its events, and stops at its end unless it loops.
class Animation : public Component {
    POMKI_COMPONENT(Animation, Component)
  public:
    AnimationClipPtr clip;
    bool playAutomatically = true;
    float speed = 1;

    Animation();
    ~Animation() override;

    void Play();
    // Leaves what the clip animated as it is now.
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float normalizedTime() const { return static_cast<float>(cursor_.normalizedTime()); }

    void OnEnable() override;
    void Update() override;
    static void Describe(ClassBuilder<Animation>& c);

  private:
    ClipBinding* Binding();

    std::unique_ptr<ClipBinding> binding_;
    bool playing_ = false;
    uint64_t generation_ = 0;  // bumped by Play, so an event that restarts playback wins
    ClipCursor cursor_;
};

}  // namespace pomki
