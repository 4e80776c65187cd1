#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/texture2d.h"

namespace pomki {

// Colour and texture values by property name, drawn the way its shader says. Renderers hold
// materials through shared handles: changing a shared material changes every renderer that
// draws with it, as the line's pieces rely on.
class Material {
  public:
    // Starts from the shader's defaults. Without a shader (Find found none) it tints by
    // "_Color" and draws "_MainTex", as the default sprite shader does.
    explicit Material(std::shared_ptr<const Shader> shader);
    // An instance: the same shader and values, changed apart from the original.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(std::shared_ptr<const Shader> shader) {
        return std::make_shared<Material>(std::move(shader));
    }

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasProperty(std::string_view property) const;
    void SetColor(std::string_view property, Color color);
    // Clear black for a colour never set that the shader does not have.
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, TextureRef texture);
    TextureRef GetTexture(std::string_view property) const;
    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    // What renderers apply: the shader's tint (white when it has none) and its picture.
    Color tint() const;
    TextureRef picture() const;

    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, TextureRef>>& textures() const { return textures_; }

  private:
    std::shared_ptr<const Shader> shader_;
    std::string name_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, TextureRef>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

// A material field: a shader name, or the shader with property values:
//   material: "Shader Forge/Line"
//   material: {shader: "Sprites/Default", _Color: "#FF8080", _MainTex: ball}
// Each field gets its own material. An unknown shader or a property the shader does not have
// refuses the scene.
template <>
struct FieldCodec<MaterialRef> {
    static void Read(const YAML::Node& n, MaterialRef& v, LoadContext& c);
    static Json Dump(const MaterialRef& v);
};

}  // namespace pomki
