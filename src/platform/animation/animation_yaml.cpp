/*
 * Helpers that turn YAML nodes into checked values for the clip and controller readers. Bad input
 * is reported through LoadContext::Fail at the node concerned, while absent or null nodes count as
 * "not given" where the value is optional.
 */
#include "platform/animation/animation_yaml.h"

#include <charconv>

#include "platform/content/content.h"
#include "platform/core/registry.h"

namespace pomki::animyaml {

void CheckKeys(const YAML::Node& n, LoadContext& c, std::initializer_list<const char*> known,
               const char* what) {
    if (!n.IsMap()) c.Fail(n, std::string("expected ") + what);
    for (const auto& kv : n) {
        std::string key = kv.first.Scalar();
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) c.Fail(kv.first, "unknown key \"" + key + "\" in " + what);
    }
}

std::string OptionalText(const YAML::Node& n, LoadContext& c, const char* expected) {
    if (!n || n.IsNull()) return {};
    return codec::Scalar<std::string>(n, c, expected);
}

AnimationClipPtr ReadClip(const YAML::Node& n, LoadContext& c) {
    if (!n || n.IsNull()) return nullptr;
    // A clip written in place has no file to take a name from, so it gets an empty one.
    if (n.IsMap()) return AnimationClip::Parse(n, c, "");
    std::string name = codec::Scalar<std::string>(n, c, "a clip name or a clip");
    if (name.empty()) return nullptr;
    std::string resource = "animations/" + name;
    // Checked before loading so that the error points at the node and names the expected file.
    if (!c.content() || c.content()->ResourceFile(resource, ".yaml").empty()) {
        c.Fail(n, "no clip \"" + name + "\" (animations/" + name + ".yaml)");
    }
    return c.content()->Resource<AnimationClip>(resource);
}

std::string Number(float v) {
    char buf[32];
    // Without a precision to_chars writes the shortest text that reads back as the same float,
    // whatever the locale.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace pomki::animyaml
