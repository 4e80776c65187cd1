/*
 * Turns the ad identifier settings into an Ad and hands out copies of it. FromYaml checks the
 * node's keys against kIdentifiers, then fills the members through the same table. Identifiers
 * asks the current world's content for the resource and returns empty strings when it cannot be
 * had, so callers get a value either way.
 */
#include "ads/ad.h"

#include <yaml-cpp/yaml.h>

#include <utility>

#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// Both the unknown-key check and the required-key check walk this table, so a new identifier needs
// a row here to be accepted and read.
constexpr std::pair<const char*, std::string Ad::*> kIdentifiers[] = {
    {"Android_Appid", &Ad::Android_Appid},
    {"Android_Banner", &Ad::Android_Banner},
    {"ios_Banner", &Ad::ios_Banner},
    {"Android_Interstitial", &Ad::Android_Interstitial},
    {"ios_Interstitial", &Ad::ios_Interstitial},
    {"Android_Reward", &Ad::Android_Reward},
    {"ios_Reward", &Ad::ios_Reward},
};

}  // namespace

std::shared_ptr<const Ad> Ad::FromYaml(const YAML::Node& node, LoadContext& ctx) {
    if (!node.IsMap()) ctx.Fail(node, "expected the ad identifiers, one per placement");
    for (const auto& kv : node) {
        bool known = false;
        for (const auto& [key, member] : kIdentifiers) known = known || kv.first.Scalar() == key;
        if (!known) ctx.Fail(kv.first, "unknown key \"" + kv.first.Scalar() + "\"");
    }
    auto ad = std::make_shared<Ad>();
    for (const auto& [key, member] : kIdentifiers) {
        const YAML::Node value = node[key];
        if (!value) ctx.Fail(node, std::string("missing \"") + key + ":\"");
        (*ad).*member = codec::Scalar<std::string>(value, ctx, "an identifier");
        if (((*ad).*member).empty()) ctx.Fail(value, std::string(key) + " is empty");
    }
    return ad;
}

Ad Ad::Identifiers() {
    World* world = World::current();
    // Without a world or its content the result is empty and nothing is logged; only a failed load
    // is.
    if (!world || !world->content()) return {};
    try {
        // Shared and cached by the content for the whole run.
        return *world->content()->Resource<Ad>(kAdIdentifiersResource);
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return {};
    }
}

}  // namespace pomki
