#pragma once

#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/registry.h"
#include "platform/core/tracked.h"

namespace pomki {

class Component;
class GameObject;

// A clip attached to the objects it drives under one animated object: each
// curve's path, component and field are looked up once. A target that is not
// there is logged and left out; targets destroyed later are skipped.
class ClipBinding {
  public:
    ClipBinding(AnimationClipPtr clip, GameObject& root);

    const AnimationClip& clip() const { return *clip_; }
    // Writes every curve's value at `seconds` into the clip; values already
    // there are not written again (a transform keeps its version).
    void Sample(float seconds) const;
    // Calls the clip's event `index`.
    void Fire(size_t index) const;

  private:
    struct Curve {
        const ClipCurve* curve = nullptr;
        Ref<GameObject> object;
        Ref<Component> component;
        FloatAccess field;
    };
    struct Event {
        Ref<GameObject> object;
        Ref<Component> component;
    };

    AnimationClipPtr clip_;
    std::vector<Curve> curves_;
    std::vector<Event> events_;  // one per clip event, in the clip's order
};

}  // namespace pomki
