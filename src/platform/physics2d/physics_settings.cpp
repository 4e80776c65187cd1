/*
 * Builds the project's physics settings from one YAML file. Load starts from the struct's defaults
 * and overwrites only the keys it finds, so a missing file, an empty one or an absent key keeps
 * the defaults. Unknown keys and values out of range are reported through the load context, with
 * the node they came from.
 */
#include "platform/physics2d/physics_settings.h"

#include <string>

#include "platform/content/content.h"
#include "platform/content/load_context.h"
#include "platform/core/registry.h"
#include "platform/physics2d/finite_fields.h"

namespace pomki {
namespace {

constexpr const char* kFile = "ProjectSettings/Physics2D";

// The name lookup goes first, so a layer that is named "3" wins over layer number 3. Text that is
// neither a known name nor a whole number fails.
int ReadLayer(const YAML::Node& n, const Content& content, LoadContext& ctx) {
    if (!n.IsScalar()) ctx.Fail(n, "expected a layer name or number");
    int layer = content.LayerByName(n.Scalar());
    if (layer < 0) {
        int number = 0;
        if (!YAML::convert<int>::decode(n, number)) ctx.Fail(n, "no layer \"" + n.Scalar() + "\"");
        layer = number;
    }
    // Catches numbers such as -1 or 32, which decode well but name no layer.
    if (layer < 0 || layer > 31) ctx.Fail(n, "a layer number is 0 to 31");
    return layer;
}

int ReadIterations(const YAML::Node& n, LoadContext& ctx) {
    int v = codec::Scalar<int>(n, ctx, "a whole number of iterations");
    if (v < 1 || v > 100) ctx.Fail(n, "iterations are 1 to 100");
    return v;
}

}  // namespace

PhysicsSettings PhysicsSettings::Load(const Content& content) {
    PhysicsSettings s;
    std::filesystem::path file = content.ResourceFile(kFile, ".yaml");
    if (file.empty()) return s;
    YAML::Node doc = Content::ParseFile(file);
    // The context gets no content of its own; layer names are looked up through the content passed
    // to ReadLayer.
    LoadContext ctx(file.string(), nullptr);
    if (doc.IsNull()) return s;
    if (!doc.IsMap()) ctx.Fail(doc, "expected the physics settings: a map");
    for (const auto& kv : doc) {
        const std::string key = kv.first.Scalar();
        const YAML::Node& v = kv.second;
        if (key == "gravity") {
            RefuseNonFinite(v, ctx);
            FieldCodec<Vector2>::Read(v, s.gravity, ctx);
        } else if (key == "velocityIterations") {
            s.velocityIterations = ReadIterations(v, ctx);
        } else if (key == "positionIterations") {
            s.positionIterations = ReadIterations(v, ctx);
        } else if (key == "queriesHitTriggers") {
            s.queriesHitTriggers = codec::Scalar<bool>(v, ctx, "true or false");
        } else if (key == "ignoreCollisions") {
            // A key with nothing under it reads as null and adds no pairs.
            if (v.IsNull()) continue;
            if (!v.IsSequence()) ctx.Fail(v, "expected a list of layer pairs [A, B]");
            for (const YAML::Node& pair : v) {
                if (!pair.IsSequence() || pair.size() != 2)
                    ctx.Fail(pair, "expected a layer pair [A, B]");
                // Pairs are kept as written, duplicates and reversed ones included; PhysicsSystem
                // applies them one by one.
                s.ignoredLayerPairs.emplace_back(ReadLayer(pair[0], content, ctx),
                                                 ReadLayer(pair[1], content, ctx));
            }
        } else {
            ctx.Fail(kv.first, "unknown physics setting \"" + key + "\"");
        }
    }
    return s;
}

}  // namespace pomki
