#pragma once

#include <cstddef>
#include <functional>

#include "platform/animation/animation_clip.h"

namespace pomki {

// Where playback stands in one clip, in normalised time: 0 at the start, 1 at
// the end; a looping clip counts on past 1 (the whole part is the loops done).
// Moving reports the events crossed on the way, each once per crossing, in
// playback order. The point a fresh start begins at counts as crossed by the
// first move away from it, so an event at the start fires once, not never.
class ClipCursor {
  public:
    // Starts over at `normalizedTime` (clamped to [0, 1] for a clip that does not loop).
    void Start(const AnimationClip* clip, double normalizedTime);

    // Moves by `seconds` of clip time; negative runs backwards. A clip that does
    // not loop stops at 0 and at 1. Calls `visit` with the index of each event
    // crossed; when `visit` returns false (playback was changed by the event)
    // the rest are left and Move returns false.
    bool Move(double seconds, const std::function<bool(size_t)>& visit);

    const AnimationClip* clip() const { return clip_; }
    double normalizedTime() const { return time_; }
    // Seconds into the clip to sample at.
    float seconds() const;

  private:
    const AnimationClip* clip_ = nullptr;
    double time_ = 0;
    bool fresh_ = true;
};

}  // namespace pomki
