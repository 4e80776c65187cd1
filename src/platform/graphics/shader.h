#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/yaml_fwd.h"

#include "platform/core/math.h"

namespace pomki {

class Content;
class LoadContext;

// How a material draws: a named entry of ProjectSettings/Shaders.yaml with its colour and
// texture properties and their defaults. Drawing is the renderers' own; a shader says which
// colour property tints what they draw and which texture property replaces their picture.
class Shader {
  public:
    struct ColorProperty {
        std::string name;
        Color value;
    };

    // The shader of that name in the running world's project; null with a log line when there
    // is none.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    static std::shared_ptr<const Shader> Find(Content* content, std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<ColorProperty>& colors() const { return colors_; }
    const std::vector<std::string>& textures() const { return textures_; }
    bool HasColor(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    bool HasProperty(std::string_view p) const { return HasColor(p) || HasTexture(p); }
    // Empty when the shader has none.
    const std::string& tintProperty() const { return tint_; }
    const std::string& textureProperty() const { return texture_; }

    Shader(std::string name, std::vector<ColorProperty> colors, std::vector<std::string> textures,
           std::string tint, std::string texture);

  private:
    std::string name_;
    std::vector<ColorProperty> colors_;
    std::vector<std::string> textures_;
    std::string tint_;
    std::string texture_;
};

// Every shader of the project, read once per content folder (a named resource).
class ShaderLibrary {
  public:
    static std::shared_ptr<const ShaderLibrary> FromYaml(const YAML::Node& node, LoadContext& ctx);
    std::shared_ptr<const Shader> Find(std::string_view name) const;

  private:
    std::vector<std::shared_ptr<const Shader>> shaders_;
};

}  // namespace pomki
