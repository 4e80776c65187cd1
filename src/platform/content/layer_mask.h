#pragma once

#include <string_view>

namespace pomki {

// Layer names of the project settings (ProjectSettings/Layers.yaml).
struct LayerMask {
    // The layer number of a name, or -1 when the project has no such layer.
    static int NameToLayer(std::string_view name);
};

}  // namespace pomki
