/*
 * Turns a YAML node into a controller: a map is parsed in place under an empty name, a string is
 * looked up as a content resource, and null or an empty string leaves the pointer empty.
 */
#include "platform/animation/controller_field.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/content/content.h"

namespace pomki {

void FieldCodec<AnimatorControllerPtr>::Read(const YAML::Node& n, AnimatorControllerPtr& v,
                                             LoadContext& c) {
    v.reset();
    if (n.IsNull()) return;
    if (n.IsMap()) {
        v = AnimatorController::Parse(n, c, "");
        return;
    }
    std::string name = codec::Scalar<std::string>(n, c, "a controller name or a controller");
    if (name.empty()) return;
    std::string resource = "animations/controllers/" + name;
    // Checked before loading, so a bad name is reported at its node.
    if (!c.content() || c.content()->ResourceFile(resource, ".yaml").empty()) {
        c.Fail(n, "no controller \"" + name + "\" (animations/controllers/" + name + ".yaml)");
    }
    v = c.content()->Resource<AnimatorController>(resource);
}

}  // namespace pomki
