#pragma once

#include "platform/core/registry.h"
#include "platform/render/image_quads.h"

namespace pomki {

// A nine-slice border in texels: [left, bottom, right, top], or one number for all four.
template <>
struct FieldCodec<Insets> {
    static void Read(const YAML::Node& n, Insets& v, LoadContext& c) {
        if (n.IsScalar()) {
            const float all = codec::Scalar<float>(n, c, "a border in texels");
            v = {all, all, all, all};
            return;
        }
        auto f = codec::Floats(n, c, 4, 4, "[left, bottom, right, top]");
        v.left = f[0];
        v.bottom = f[1];
        v.right = f[2];
        v.top = f[3];
    }
    static Json Dump(const Insets& v) {
        return codec::FloatArray(std::vector<float>{v.left, v.bottom, v.right, v.top});
    }
};

}  // namespace pomki
