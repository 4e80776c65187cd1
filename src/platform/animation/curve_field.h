#pragma once

#include "platform/animation/animation_curve.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// An authored curve: a list of keys, each [time, value] (flat tangents),
// [time, value, inTangent, outTangent] or {time, value, in, out}, in
// increasing time; or a map {keys: [...], preWrapMode: Clamp, postWrapMode:
// Loop} (Clamp, Loop or PingPong). ".inf" as a tangent makes a step. A key out
// of order or of the wrong shape refuses the file at the key.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const YAML::Node& n, AnimationCurve& v, LoadContext& c);
    static Json Dump(const AnimationCurve& v);
};

}  // namespace pomki
