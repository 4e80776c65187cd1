/*
 * Stores colours and textures as name and value pairs and resolves which of them a renderer
 * applies. The constructor fills the lists from the shader, the setters overwrite or append, and
 * tint and picture look up the property the shader names. The codec builds such a material from a
 * scene's YAML, checking each key against the shader, and dumps the current values as JSON.
 */
#include "platform/graphics/material.h"

#include "platform/core/registry.h"

#include "platform/content/content.h"

namespace pomki {

namespace {
constexpr const char* kTintWithoutShader = "_Color";
constexpr const char* kPictureWithoutShader = "_MainTex";
}  // namespace

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
    // Without a shader both lists start empty, and tint and picture fall back to the two fixed
    // names above.
    if (!shader_) return;
    name_ = shader_->name();
    for (const Shader::ColorProperty& p : shader_->colors()) colors_.emplace_back(p.name, p.value);
    // Textures start as null handles, so HasProperty is true for a shader's texture before one is
    // set.
    for (const std::string& t : shader_->textures()) textures_.emplace_back(t, nullptr);
}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& c : colors_) {
        if (c.first == property) return true;
    }
    for (const auto& t : textures_) {
        if (t.first == property) return true;
    }
    return false;
}

void Material::SetColor(std::string_view property, Color color) {
    for (auto& c : colors_) {
        if (c.first == property) {
            c.second = color;
            return;
        }
    }
    // A name not in the list is appended, not refused; only the codec's Read checks names against
    // the shader.
    colors_.emplace_back(std::string(property), color);
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& c : colors_) {
        if (c.first == property) return c.second;
    }
    return {0, 0, 0, 0};
}

void Material::SetTexture(std::string_view property, TextureRef texture) {
    for (auto& t : textures_) {
        if (t.first == property) {
            t.second = std::move(texture);
            return;
        }
    }
    textures_.emplace_back(std::string(property), std::move(texture));
}

TextureRef Material::GetTexture(std::string_view property) const {
    for (const auto& t : textures_) {
        if (t.first == property) return t.second;
    }
    return nullptr;
}

Color Material::tint() const {
    if (!shader_) {
        // Searched here and not through GetColor, whose answer for a missing name is clear black:
        // multiplied into a renderer's colour, that would make it invisible.
        for (const auto& c : colors_) {
            if (c.first == kTintWithoutShader) return c.second;
        }
        return {};
    }
    return shader_->tintProperty().empty() ? Color{} : GetColor(shader_->tintProperty());
}

TextureRef Material::picture() const {
    if (!shader_) return GetTexture(kPictureWithoutShader);
    return shader_->textureProperty().empty() ? nullptr : GetTexture(shader_->textureProperty());
}

void FieldCodec<MaterialRef>::Read(const YAML::Node& n, MaterialRef& v, LoadContext& c) {
    // Cleared first, so a null node leaves an empty handle and not the field's earlier material.
    v.reset();
    if (n.IsNull()) return;
    const YAML::Node shaderNode = n.IsMap() ? n["shader"] : n;
    if (!shaderNode) c.Fail(n, "a material needs its shader: {shader: NAME, ...}");
    const std::string name = codec::Scalar<std::string>(shaderNode, c, "a shader name");
    std::shared_ptr<const Shader> shader;
    // The file is looked up before it is loaded, so a missing shader list ends in the same "no
    // shader" failure as an unknown name. The code below dereferences shader, so it relies on Fail
    // not returning.
    if (c.content() && !c.content()->ResourceFile("ProjectSettings/Shaders", ".yaml").empty()) {
        shader = c.content()->Resource<ShaderLibrary>("ProjectSettings/Shaders")->Find(name);
    }
    if (!shader) c.Fail(shaderNode, "no shader \"" + name + "\" in ProjectSettings/Shaders.yaml");
    auto material = Material::Create(shader);
    if (n.IsMap()) {
        for (const auto& kv : n) {
            const std::string key = kv.first.Scalar();
            if (key == "shader") continue;
            // Colours are tried first: a name the shader had as both would be read as a colour.
            if (shader->HasColor(key)) {
                Color color;
                FieldCodec<Color>::Read(kv.second, color, c);
                material->SetColor(key, color);
            } else if (shader->HasTexture(key)) {
                TextureRef texture;
                FieldCodec<TextureRef>::Read(kv.second, texture, c);
                material->SetTexture(key, std::move(texture));
            } else {
                c.Fail(kv.first, std::string("shader \"")
                                     .append(name)
                                     .append("\" has no property \"")
                                     .append(key)
                                     .append("\""));
            }
        }
    }
    // Handed over last, so a property that fails to load never leaves v half filled.
    v = std::move(material);
}

Json FieldCodec<MaterialRef>::Dump(const MaterialRef& v) {
    if (!v) return Json::Null();
    Json out = Json::Object();
    // A material without a shader is still dumped, with a null name, which keeps it distinct from
    // an empty handle.
    out.Set("shader", v->shader() ? Json::String(v->shader()->name()) : Json::Null());
    for (const auto& [property, color] : v->colors()) {
        out.Set(property, FieldCodec<Color>::Dump(color));
    }
    for (const auto& [property, texture] : v->textures()) {
        out.Set(property, FieldCodec<TextureRef>::Dump(texture));
    }
    return out;
}

}  // namespace pomki
