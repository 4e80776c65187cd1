/*
 * Walks a YAML value depth first and fails the load at a scalar that reads as infinity or NaN;
 * text that is no number passes, left to the field's own codec.
 */
#include "platform/physics2d/finite_fields.h"

#include "platform/core/plain_number.h"
#include "platform/core/registry.h"

#include <cmath>

namespace pomki {

void RefuseNonFinite(const YAML::Node& node, LoadContext& ctx) {
    if (node.IsScalar()) {
        double v = 0;
        if (ReadPlainNumber(node.Scalar(), v)) return;  // finite, as every plain number
        if (YAML::convert<double>::decode(node, v) && !std::isfinite(v))
            ctx.Fail(node, "expected a finite number, found \"" + node.Scalar() + "\"");
        return;
    }
    if (node.IsSequence()) {
        for (const YAML::Node& item : node) RefuseNonFinite(item, ctx);
    } else if (node.IsMap()) {
        // Only the values are checked, not the keys.
        for (const auto& kv : node) RefuseNonFinite(kv.second, ctx);
    }
}

}  // namespace pomki
