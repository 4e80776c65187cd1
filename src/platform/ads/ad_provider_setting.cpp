/*
 * Reads the ad provider setting and turns its name into an AdNetwork. FromYaml checks the
 * setting's shape, and the world overload of MakeNetwork fetches the resource and passes its name
 * to the string overload.
 */
#include "platform/ads/ad_provider_setting.h"

#include <yaml-cpp/yaml.h>

#include "platform/ads/house_ad_network.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/content/content.h"
#include "platform/content/load_context.h"
#include "platform/content/load_error.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

// Checks for a map first, then for stray keys, then for the value, so the error points at the most
// specific node. The code after each check relies on Fail not returning.
std::shared_ptr<const AdProviderSetting> AdProviderSetting::FromYaml(const YAML::Node& node,
                                                                     LoadContext& ctx) {
    if (!node.IsMap()) ctx.Fail(node, "expected the ad provider setting: {provider: house}");
    for (const auto& kv : node) {
        if (kv.first.Scalar() != "provider")
            ctx.Fail(kv.first, "unknown key \"" + kv.first.Scalar() + "\"");
    }
    if (!node["provider"]) ctx.Fail(node, "missing \"provider:\"");
    auto s = std::make_shared<AdProviderSetting>();
    s->provider = codec::Scalar<std::string>(node["provider"], ctx, "house or none");
    // "script" is refused here although MakeNetwork knows it, so a build setting cannot select
    // scripted answers.
    if (s->provider != "house" && s->provider != "none")
        ctx.Fail(node["provider"], "provider must be house or none");
    return s;
}

std::unique_ptr<AdNetwork> AdProviderSetting::MakeNetwork(const std::string& name) {
    if (name == "house") return std::make_unique<HouseAdNetwork>();
    if (name == "none") return std::make_unique<NoAdNetwork>();
    if (name == "script") return std::make_unique<ScriptedAdNetwork>();
    return nullptr;
}

// A world without content takes the house ads silently; a LoadError is logged first. Other
// exceptions pass through to the caller.
std::unique_ptr<AdNetwork> AdProviderSetting::MakeNetwork(World& world) {
    if (Content* content = world.content()) {
        try {
            return MakeNetwork(content->Resource<AdProviderSetting>(kAdProviderResource)->provider);
        } catch (const LoadError& e) {
            Log::Error(e.what());
        }
    }
    return std::make_unique<HouseAdNetwork>();
}

}  // namespace pomki
