#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_network.h"

namespace YAML {
class Node;
}

namespace pomki {

class LoadContext;
class World;

// Which provider serves the ads of a desktop build, from the build setting
// "Settings/AdProvider" (`provider: house` or `provider: none`).
struct AdProviderSetting {
    std::string provider = "house";

    static std::shared_ptr<const AdProviderSetting> FromYaml(const YAML::Node& node,
                                                             LoadContext& ctx);
    // The provider named "house", "none" or "script" (scripted answers, defaults only); null for
    // another name.
    static std::unique_ptr<AdNetwork> MakeNetwork(const std::string& name);
    // The build setting's provider; the house ads, logged, when the setting cannot be read.
    static std::unique_ptr<AdNetwork> MakeNetwork(World& world);
};

inline constexpr const char* kAdProviderResource = "Settings/AdProvider";

}  // namespace pomki
