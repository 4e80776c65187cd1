/*
 * Puts the class name into the error SceneSingleton::Instance logs before returning null.
 */
#include "core/scene_singleton.h"

#include "platform/core/registry.h"

namespace pomki {

void LogNoSceneSingleton(const ClassInfo& type) {
    Log::Error(type.name() + " をアタッチしているGameObjectはありません");
}

}  // namespace pomki
