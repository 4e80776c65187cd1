/*
 * Hands the node and load context to animyaml::ReadClip and stores the clip it returns.
 */
#include "platform/animation/clip_field.h"

#include "platform/core/registry.h"

#include "platform/animation/animation_yaml.h"

namespace pomki {

void FieldCodec<AnimationClipPtr>::Read(const YAML::Node& n, AnimationClipPtr& v, LoadContext& c) {
    v = animyaml::ReadClip(n, c);
}

}  // namespace pomki
