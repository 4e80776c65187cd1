/*
 * Reads surface materials from YAML and writes them back as JSON. Parse turns a map into values;
 * FromYaml wraps it for a material file and derives the name, while the field codec's Read takes
 * either a file name or an inline map. The name is what separates the two afterwards: Dump writes
 * a named material as its name and an unnamed one as its numbers.
 */
#include "platform/physics2d/physics_material2d.h"

#include "platform/core/registry.h"

#include <filesystem>

#include "platform/content/content.h"
#include "platform/physics2d/finite_fields.h"

namespace pomki {

PhysicsMaterial2D PhysicsMaterial2D::Parse(const YAML::Node& node, LoadContext& ctx) {
    PhysicsMaterial2D material;
    if (node.IsNull()) return material;
    if (!node.IsMap()) ctx.Fail(node, "expected a physics material {friction: F, bounciness: B}");
    // Comes before the range checks because NaN < 0 is false, so a NaN would pass them.
    RefuseNonFinite(node, ctx);
    for (const auto& kv : node) {
        const std::string key = kv.first.Scalar();
        if (key == "friction") {
            material.friction = codec::Scalar<float>(kv.second, ctx, "a number");
            if (material.friction < 0) ctx.Fail(kv.second, "friction cannot be negative");
        } else if (key == "bounciness") {
            material.bounciness = codec::Scalar<float>(kv.second, ctx, "a number");
            if (material.bounciness < 0) ctx.Fail(kv.second, "bounciness cannot be negative");
        } else {
            ctx.Fail(kv.first, "a physics material has no \"" + key + "\"");
        }
    }
    return material;
}

std::shared_ptr<const PhysicsMaterial2D> PhysicsMaterial2D::FromYaml(const YAML::Node& node,
                                                                     LoadContext& ctx) {
    auto material = std::make_shared<PhysicsMaterial2D>(Parse(node, ctx));
    // The name is the file's path below PhysicsMaterials/, without ".yaml".
    std::string file = std::filesystem::path(ctx.file()).generic_string();
    const std::string folder = "PhysicsMaterials/";
    // The last occurrence counts: "content/PhysicsMaterials/ice/Thin.yaml" gives "ice/Thin". A
    // path without the folder is kept whole.
    size_t at = file.rfind(folder);
    std::string name = at == std::string::npos ? file : file.substr(at + folder.size());
    // A file called just ".yaml" keeps its name, since an empty one would make Dump treat the
    // material as inline.
    if (name.size() > 5 && name.ends_with(".yaml")) name.resize(name.size() - 5);
    material->name = name;
    return material;
}

void FieldCodec<PhysicsMaterial2DRef>::Read(const YAML::Node& n, PhysicsMaterial2DRef& v,
                                            LoadContext& c) {
    // Reset first, so that null and "" both leave the field without a material.
    v.reset();
    if (n.IsNull()) return;
    if (n.IsMap()) {
        v = std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D::Parse(n, c));
        return;
    }
    std::string name = codec::Scalar<std::string>(n, c, "a physics material name or map");
    if (name.empty()) return;
    std::string resource = "PhysicsMaterials/" + name;
    // The line after the check dereferences the content, so it relies on Fail not returning.
    if (!c.content() || c.content()->ResourceFile(resource, ".yaml").empty())
        c.Fail(n, "no physics material \"" + name + "\" (PhysicsMaterials/" + name + ".yaml)");
    v = c.content()->Resource<PhysicsMaterial2D>(resource);
}

Json FieldCodec<PhysicsMaterial2DRef>::Dump(const PhysicsMaterial2DRef& v) {
    if (!v) return Json::Null();
    if (!v->name.empty()) return Json::String(v->name);
    Json o = Json::Object();
    o.Set("friction", Json::Float(v->friction));
    o.Set("bounciness", Json::Float(v->bounciness));
    return o;
}

}  // namespace pomki
