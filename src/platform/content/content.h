#pragma once

#include "platform/content/yaml_fwd.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/content/load_context.h"
#include "platform/core/staged.h"

namespace pomki {

class Template;

// The game's authored content folder: scenes/NAME.yaml, templates/NAME.yaml,
// named resources such as "StageSetting/StageSettings" (NAME.yaml), clips
// and the project settings. Names are checked before they become paths, so
// no name reaches outside the folder; files are parsed once and cached.
class Content {
  public:
    explicit Content(std::filesystem::path root);
    ~Content();

    const std::filesystem::path& root() const { return root_; }

    // A resource or scene name is one or more '/'-separated parts of letters,
    // digits, '_', '-', '.' and ' ', none starting with '.'.
    static bool ValidName(std::string_view name);
    bool HasScene(std::string_view name) const;
    // The file of a named resource with this extension, or empty when the name
    // is not valid or no such file exists.
    std::filesystem::path ResourceFile(std::string_view name, std::string_view extension) const;

    // Parses a YAML file; a syntax error throws LoadError with its position.
    static YAML::Node ParseFile(const std::filesystem::path& file);

    // Builds the objects of a scene without waking them; throws LoadError.
    StagedObjects BuildScene(const std::string& name);
    // A template by name, checked by building it once; throws LoadError.
    std::shared_ptr<const Template> LoadTemplate(std::string_view name);

    // A named YAML resource turned into T by `T::FromYaml(const YAML::Node&,
    // LoadContext&)`, shared by every caller; throws LoadError.
    template <class T>
    std::shared_ptr<const T> Resource(std::string_view name);

    // Layer number for a layer name of ProjectSettings/Layers.yaml, or -1.
    int LayerByName(std::string_view name) const;

  private:
    friend class ObjectBuilder;
    std::shared_ptr<const void> CachedResource(std::string_view name, std::type_index type) const;
    void CacheResource(std::string_view name, std::type_index type,
                       std::shared_ptr<const void> value);
    YAML::Node ResourceYaml(std::string_view name, std::string* file);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> templates_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> resources_;
    std::map<std::string, int, std::less<>> layers_;
};

template <class T>
std::shared_ptr<const T> Content::Resource(std::string_view name) {
    if (auto cached = CachedResource(name, typeid(T)))
        return std::static_pointer_cast<const T>(cached);
    std::string file;
    YAML::Node node = ResourceYaml(name, &file);
    LoadContext ctx(file, this);
    std::shared_ptr<const T> value = T::FromYaml(node, ctx);
    ctx.RunDeferred();
    CacheResource(name, typeid(T), value);
    return value;
}

}  // namespace pomki
