/*
 * Turns the settings YAML into a checked BuildSettings, testing the keys of each map before
 * reading its values, at the top level and again inside screen. The code relies on ctx.Fail not
 * returning: the reads that follow a check assume that it passed. Load fetches the settings by
 * resource name from the current world's content.
 */
#include "core/build_settings.h"

#include <set>

#include "platform/content/content.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace pomki {
namespace {

// Refuses a map with a key not in `known` or without one of them.
void CheckKeys(const YAML::Node& map, const std::set<std::string, std::less<>>& known,
               const char* what, LoadContext& ctx) {
    if (!map.IsMap()) ctx.Fail(map, std::string("expected ") + what);
    // Unknown keys are tested first, so a misspelled "widht" is reported by that name and not as a
    // missing width.
    for (const auto& kv : map) {
        if (!known.contains(kv.first.Scalar()))
            ctx.Fail(kv.first, "unknown key \"" + kv.first.Scalar() + "\"");
    }
    for (const std::string& key : known) {
        // The node is const, so looking up an absent key gives a node that tests false and adds
        // nothing to the map.
        if (!map[key]) ctx.Fail(map, "missing \"" + key + ":\"");
    }
}

int AtLeast(const YAML::Node& n, int least, LoadContext& ctx) {
    int v = codec::Scalar<int>(n, ctx, "an integer");
    if (v < least) ctx.Fail(n, "must be at least " + std::to_string(least));
    return v;
}

}  // namespace

std::shared_ptr<const BuildSettings> BuildSettings::FromYaml(const YAML::Node& node,
                                                             LoadContext& ctx) {
    CheckKeys(node, {"socialPageUrl", "screen"}, "the build settings", ctx);
    auto s = std::make_shared<BuildSettings>();
    const YAML::Node url = node["socialPageUrl"];
    s->socialPageUrl = codec::Scalar<std::string>(url, ctx, "an address");
    // The prefix is eight characters long, so a size of 8 means that nothing follows it.
    if (!s->socialPageUrl.starts_with("https://") || s->socialPageUrl.size() == 8)
        ctx.Fail(url, "socialPageUrl must be an https:// address");

    const YAML::Node screen = node["screen"];
    CheckKeys(screen, {"width", "height", "fullScreen", "refreshRate"},
              "screen: {width, height, fullScreen, refreshRate}", ctx);
    s->screen.width = AtLeast(screen["width"], 1, ctx);
    s->screen.height = AtLeast(screen["height"], 1, ctx);
    s->screen.fullScreen = codec::Scalar<bool>(screen["fullScreen"], ctx, "true or false");
    // Zero is accepted here, unlike for the width and height.
    s->screen.refreshRate = AtLeast(screen["refreshRate"], 0, ctx);
    return s;
}

std::shared_ptr<const BuildSettings> BuildSettings::Load() {
    return World::Get().content()->Resource<BuildSettings>(kBuildSettingsResource);
}

}  // namespace pomki
