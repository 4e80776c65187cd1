#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// A clip field: the name of content/animations/NAME.yaml, or a clip written
// out in place as a map; null or "" for none. A name without a file refuses
// the content file at the name.
template <>
struct FieldCodec<AnimationClipPtr> {
    static void Read(const YAML::Node& n, AnimationClipPtr& v, LoadContext& c);
    static Json Dump(const AnimationClipPtr& v) { return v ? Json::String(v->name) : Json::Null(); }
};

}  // namespace pomki
