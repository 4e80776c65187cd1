#pragma once

#include "platform/animation/animator_controller.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// A controller field: the name of content/animations/controllers/NAME.yaml,
// or a controller written out in place as a map; null or "" for none.
template <>
struct FieldCodec<AnimatorControllerPtr> {
    static void Read(const YAML::Node& n, AnimatorControllerPtr& v, LoadContext& c);
    static Json Dump(const AnimatorControllerPtr& v) {
        return v ? Json::String(v->name) : Json::Null();
    }
};

}  // namespace pomki
