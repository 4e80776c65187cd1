#pragma once

#include "platform/content/yaml_fwd.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/load_context.h"
#include "platform/content/load_error.h"
#include "platform/core/staged.h"

namespace pomki {

class ScenePrefetcher;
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

    // Builds the objects of a scene without waking them; throws LoadError. Afterwards the
    // scenes its authored calls name (a text argument that is a scene's name, as in
    // "LoadScene: StageSelect") are parsed in the background, so opening one of them next does
    // not wait for its file (scene_prefetcher.h).
    StagedObjects BuildScene(const std::string& name);
    // A text argument of an authored call, read while building: remembered when it names a
    // scene.
    void NoteSceneName(std::string_view text);
    // The scenes being parsed ahead, in the order they were named.
    std::vector<std::string> PrefetchedScenes() const;
    // Adds a scene that game code may open next (a stage's result, the stage again, a stage
    // from its card) to those parsed ahead; until the next scene is built. Not a scene: ignored.
    void PrefetchScene(std::string_view name);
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
    void ReadLayers(const std::filesystem::path& file);

    // Runs a reader of `file`; a lookup it did not guard (a key asked of a
    // scalar, a bad conversion) is still a refusal at its place in the file,
    // never an exception of yaml-cpp's escaping the loader.
    template <class F>
    static void Guarded(const std::filesystem::path& file, F&& read) {
        try {
            read();
        } catch (const YAML::Exception& e) {
            throw AsLoadError(file, e);
        }
    }
    static LoadError AsLoadError(const std::filesystem::path& file, const YAML::Exception& e);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> templates_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> resources_;
    std::map<std::string, int, std::less<>> layers_;
    std::vector<std::string> namedScenes_;  // by the scene being built
    std::unique_ptr<ScenePrefetcher> prefetch_;
};

template <class T>
std::shared_ptr<const T> Content::Resource(std::string_view name) {
    if (auto cached = CachedResource(name, typeid(T)))
        return std::static_pointer_cast<const T>(cached);
    std::string file;
    YAML::Node node = ResourceYaml(name, &file);
    LoadContext ctx(file, this);
    std::shared_ptr<const T> value;
    Guarded(file, [&] {
        value = T::FromYaml(node, ctx);
        ctx.RunDeferred();
    });
    CacheResource(name, typeid(T), value);
    return value;
}

}  // namespace pomki
