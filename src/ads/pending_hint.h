#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

// A hint video that belongs to a stage, kept across a scene load on an object that survives
// loads ("PendingHint"): shown there and not yet closed, or watched there with its hint not yet
// given. A reloaded stage (a retry, a game over) gets its hint; any other scene drops it.
class PendingHint : public Component {
    POMKI_COMPONENT(PendingHint, Component)
  public:
    static constexpr const char* kObjectName = "PendingHint";

    std::string sceneName;
    bool earned = false;  // the video was watched to the end

    // Records (or replaces) the stage's video.
    static void Keep(const std::string& sceneName, bool earned);
    // The pending video of `sceneName`, or null; one of another scene is dropped.
    static PendingHint* For(const std::string& sceneName);
    static void Drop();

    static void Describe(ClassBuilder<PendingHint>& c);
};

}  // namespace pomki
