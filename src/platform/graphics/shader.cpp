/*
 * Reads the project's shader list from YAML and looks shaders up by name. Shader::Find goes from
 * the running world to its content, loads the list there as a ShaderLibrary resource and asks it
 * for the name. FromYaml builds that library entry by entry, checking each one before adding it.
 * Lookups scan plain vectors in order, and a failed Shader::Find ends in a log line and a null
 * pointer, so callers must check the result.
 */
#include "platform/graphics/shader.h"

#include "platform/content/content.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

namespace {
constexpr const char* kLibrary = "ProjectSettings/Shaders";
}

Shader::Shader(std::string name, std::vector<ColorProperty> colors,
               std::vector<std::string> textures, std::string tint, std::string texture)
    : name_(std::move(name)),
      colors_(std::move(colors)),
      textures_(std::move(textures)),
      tint_(std::move(tint)),
      texture_(std::move(texture)) {}

bool Shader::HasColor(std::string_view property) const {
    for (const ColorProperty& c : colors_) {
        if (c.name == property) return true;
    }
    return false;
}

bool Shader::HasTexture(std::string_view property) const {
    for (const std::string& t : textures_) {
        if (t == property) return true;
    }
    return false;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    World* world = World::current();
    return Find(world ? world->content() : nullptr, name);
}

std::shared_ptr<const Shader> Shader::Find(Content* content, std::string_view name) {
    std::shared_ptr<const Shader> found;
    // The file is looked for first, so a project without one gets just the warning below, while
    // one that cannot be read logs an error as well.
    if (content && !content->ResourceFile(kLibrary, ".yaml").empty()) {
        try {
            found = content->Resource<ShaderLibrary>(kLibrary)->Find(name);
        } catch (const LoadError& e) {
            Log::Error(std::string("shaders not read: ") + e.what());
        }
    }
    if (!found) Log::Warning("Shader \"" + std::string(name) + "\" not found");
    return found;
}

std::shared_ptr<const ShaderLibrary> ShaderLibrary::FromYaml(const YAML::Node& node,
                                                             LoadContext& ctx) {
    const char* expected = "expected \"shaders: [{name: ...}, ...]\"";
    // The lines after each check use the node as if the check had passed, so they rely on Fail not
    // returning.
    if (!node.IsMap()) ctx.Fail(node, expected);
    const YAML::Node list = node["shaders"];
    if (!list || !list.IsSequence()) ctx.Fail(node, expected);
    auto library = std::make_shared<ShaderLibrary>();
    for (const YAML::Node& entry : list) {
        if (!entry.IsMap()) ctx.Fail(entry, "expected {name: NAME, colors: ..., textures: ...}");
        std::string name = codec::Scalar<std::string>(entry["name"], ctx, "a shader name");
        // Asking the library built so far catches a repeat at its second entry; Find returns the
        // first match, so a second shader of that name could never be reached.
        if (library->Find(name)) ctx.Fail(entry, "shader \"" + name + "\" is listed twice");
        std::vector<Shader::ColorProperty> colors;
        // A missing key leaves the list empty, so an entry may do without colours; textures, tint
        // and texture work the same way.
        if (const YAML::Node map = entry["colors"]) {
            if (!map.IsMap()) ctx.Fail(map, "expected {PROPERTY: COLOUR}");
            for (const auto& kv : map) {
                Shader::ColorProperty p{kv.first.Scalar(), {}};
                FieldCodec<Color>::Read(kv.second, p.value, ctx);
                colors.push_back(std::move(p));
            }
        }
        std::vector<std::string> textures;
        if (const YAML::Node seq = entry["textures"]) {
            FieldCodec<std::vector<std::string>>::Read(seq, textures, ctx);
        }
        std::string tint, texture;
        if (const YAML::Node t = entry["tint"]) tint = codec::Scalar<std::string>(t, ctx, "a name");
        if (const YAML::Node t = entry["texture"]) {
            texture = codec::Scalar<std::string>(t, ctx, "a name");
        }
        // tint and texture are copied, not moved, since the checks below still read them.
        auto shader = std::make_shared<const Shader>(std::move(name), std::move(colors),
                                                     std::move(textures), tint, texture);
        // Asked of the finished shader because the local lists have been moved out. After this,
        // tintProperty is either empty or a name that HasColor finds.
        if (!tint.empty() && !shader->HasColor(tint)) {
            ctx.Fail(entry["tint"], "\"" + tint + "\" is not one of the shader's colours");
        }
        if (!texture.empty() && !shader->HasTexture(texture)) {
            ctx.Fail(entry["texture"], "\"" + texture + "\" is not one of the shader's textures");
        }
        library->shaders_.push_back(std::move(shader));
    }
    return library;
}

std::shared_ptr<const Shader> ShaderLibrary::Find(std::string_view name) const {
    for (const auto& s : shaders_) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

}  // namespace pomki
