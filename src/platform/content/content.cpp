/*
 * Turns names into files under the content root and files into scenes, templates and cached
 * resources. Names pass ValidName in ResourceFile before a path is built from them. Scenes and
 * templates first ask the prefetcher for a tree parsed ahead and parse the file themselves if it
 * has none. Building a scene collects the scene names its calls mention, and these become the next
 * list to prefetch. Errors from yaml-cpp are turned into LoadError with a place in the file.
 */
#include "platform/content/content.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/object_builder.h"
#include "platform/content/scene_prefetcher.h"
#include "platform/content/template.h"
#include "platform/log/log.h"

namespace pomki {

// The root parameter has been moved from by the time prefetch_ is set up, so that initializer
// reads root_, which must stay declared before prefetch_. An empty root means no content: no
// layers are read and ResourceFile finds nothing.
Content::Content(std::filesystem::path root)
    : root_(std::move(root)),
      prefetch_(std::make_unique<ScenePrefetcher>(root_.empty() ? std::filesystem::path()
                                                                : root_ / "templates")) {
    if (root_.empty()) return;
    std::filesystem::path layers = root_ / "ProjectSettings" / "Layers.yaml";
    std::error_code ec;
    if (!std::filesystem::exists(layers, ec)) return;
    try {
        Guarded(layers, [&] { ReadLayers(layers); });
    } catch (const LoadError& e) {
        // The game still starts; a scene that names a layer is refused when it loads.
        layers_.clear();
        // Entries read before the error were dropped above, so a broken file gives no names at
        // all, not just the first few.
        Log::Error(std::string(e.what()) + " (no layer names this run)");
    }
}

// Adds to layers_ as it goes, so a throw can leave it partly filled; the constructor clears it
// then. A name listed twice keeps its last number.
void Content::ReadLayers(const std::filesystem::path& file) {
    YAML::Node doc = ParseFile(file);
    LoadContext ctx(file.string(), this);
    const char* expected = "expected \"layers: {NAME: NUMBER}\"";
    if (!doc.IsMap()) ctx.Fail(doc, expected);
    const YAML::Node list = doc["layers"];
    if (!list || !list.IsMap()) ctx.Fail(doc, expected);
    for (const auto& kv : list) {
        int n = codec::Scalar<int>(kv.second, ctx, "a layer number");
        // The range matches the 32 bits of a layer mask such as Camera::cullingMask.
        if (n < 0 || n > 31) ctx.Fail(kv.second, "a layer number is 0 to 31");
        layers_[codec::Scalar<std::string>(kv.first, ctx, "a layer name")] = n;
    }
}

// yaml-cpp counts lines and columns from 0, so a mark at 4, 2 is reported as 5, 3. A null mark
// holds -1 and becomes 0, the value used here for no position.
LoadError Content::AsLoadError(const std::filesystem::path& file, const YAML::Exception& e) {
    return LoadError(file.string(), e.mark.line + 1, e.mark.column + 1, e.msg);
}

// Defined here because the header only forward-declares ScenePrefetcher, and unique_ptr needs the
// complete type to delete it.
Content::~Content() = default;

bool Content::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and refuses it. A leading or doubled slash fails the same
    // way.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        // Refusing a leading dot rules out "." and ".." as parts, so a name cannot climb out of
        // the root.
        if (part.empty() || part.front() == '.' || part.front() == ' ') return false;
        for (char ch : part) {
            bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                      (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.' || ch == ' ';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path Content::ResourceFile(std::string_view name,
                                            std::string_view extension) const {
    if (root_.empty() || !ValidName(name)) return {};
    // The extension is appended, not substituted, so "a.b" with ".yaml" is looked up as
    // "a.b.yaml".
    std::filesystem::path file = root_ / (std::string(name) + std::string(extension));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    return file;
}

// Slashes are refused because scenes lie directly in scenes/; PrefetchedScenes relies on this to
// get the name back from the file stem alone.
bool Content::HasScene(std::string_view name) const {
    return name.find('/') == std::string_view::npos &&
           !ResourceFile("scenes/" + std::string(name), ".yaml").empty();
}

YAML::Node Content::ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string(), 0, 0, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return YAML::Load(text.str());
    } catch (const YAML::Exception& e) {
        throw LoadError(file.string(), e.mark.line + 1, e.mark.column + 1, e.msg);
    }
}

StagedObjects Content::BuildScene(const std::string& name) {
    if (!HasScene(name)) {
        throw LoadError(root_.string(), 0, 0, "no scene \"" + name + "\" in scenes/");
    }
    std::filesystem::path file = ResourceFile("scenes/" + name, ".yaml");
    YAML::Node doc;
    if (!prefetch_->Take(file, doc)) doc = ParseFile(file);
    // Emptied before the build, which fills it again through NoteSceneName; names left from the
    // previous scene would otherwise be prefetched too.
    namedScenes_.clear();
    StagedObjects staged;
    try {
        Guarded(file, [&] {
            ObjectBuilder builder(*this, staged);
            LoadContext check(file.string(), this);
            // An empty file is a valid scene without objects; Finish still runs for it.
            if (!doc.IsNull()) {
                if (!doc.IsMap()) check.Fail(doc, "expected a scene: a map with \"objects\"");
                for (const auto& kv : doc) {
                    if (kv.first.Scalar() != "objects") {
                        check.Fail(kv.first, "unknown scene key \"" + kv.first.Scalar() + "\"");
                    }
                }
                builder.BuildScene(doc["objects"], file.string());
            }
            builder.Finish();
        });
    } catch (...) {
        // The tree goes back to the prefetcher on failure as well, before the error travels on.
        prefetch_->Release(doc);
        throw;
    }
    // Freeing a large tree takes as long as building from it: the worker does it.
    prefetch_->Release(doc);
    std::vector<std::filesystem::path> next;
    for (const std::string& scene : namedScenes_) {
        // A scene that names itself is not put on the list.
        if (scene != name) next.push_back(ResourceFile("scenes/" + scene, ".yaml"));
    }
    prefetch_->Want(std::move(next));
    return staged;
}

void Content::NoteSceneName(std::string_view text) {
    // The list is searched first, which spares a file system check for a repeated name and keeps
    // the order of first mention.
    if (std::find(namedScenes_.begin(), namedScenes_.end(), text) != namedScenes_.end()) return;
    if (HasScene(text)) namedScenes_.emplace_back(text);
}

void Content::PrefetchScene(std::string_view name) {
    if (!HasScene(name)) return;
    // Want takes the whole list, so the current one is copied, extended and handed back; passing
    // only the new file would lose the others.
    std::vector<std::filesystem::path> wanted = prefetch_->wanted();
    std::filesystem::path file = ResourceFile("scenes/" + std::string(name), ".yaml");
    if (std::find(wanted.begin(), wanted.end(), file) != wanted.end()) return;
    wanted.push_back(std::move(file));
    prefetch_->Want(std::move(wanted));
}

std::vector<std::string> Content::PrefetchedScenes() const {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : prefetch_->wanted()) {
        names.push_back(file.stem().string());
    }
    return names;
}

// A cached template is returned at once. Otherwise the file is parsed and built once into scratch
// objects that are thrown away, so its errors show up here and not at the first clone.
std::shared_ptr<const Template> Content::LoadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    std::filesystem::path file = ResourceFile("templates/" + std::string(name), ".yaml");
    if (file.empty()) {
        throw LoadError((root_ / "templates").string(), 0, 0,
                        "no template \"" + std::string(name) + "\"");
    }
    // Parsed ahead when a scene wanted next places it.
    YAML::Node doc;
    if (!prefetch_->Take(file, doc)) doc = ParseFile(file);
    LoadContext check(file.string(), this);
    if (!doc.IsMap()) check.Fail(doc, "expected a template: one object");
    std::string cloneName(name);
    if (doc["name"] && doc["name"].IsScalar()) cloneName = doc["name"].Scalar();
    // The template is given the tree for later builds, so unlike in BuildScene it is not passed to
    // Release.
    auto tmpl = std::make_shared<Template>(cloneName, file.string(), doc);
    // Cached before the check so that a template may name itself in a field.
    templates_.emplace(std::string(name), tmpl);
    try {
        Guarded(file, [&] {
            StagedObjects scratch;
            ObjectBuilder builder(*this, scratch);
            builder.BuildTemplate(*tmpl, nullptr);
            builder.Finish();
        });
    } catch (...) {
        // Without this the next request would find the refused template in the cache and return it
        // as good. The nested lookup during the check relies on the entry, so it is removed only
        // now.
        templates_.erase(templates_.find(name));
        throw;
    }
    return tmpl;
}

int Content::LayerByName(std::string_view name) const {
    auto it = layers_.find(name);
    return it == layers_.end() ? -1 : it->second;
}

// The type is part of the key, so one file can be cached as several types, and Resource can cast
// the untyped pointer back to the T it was stored under.
std::shared_ptr<const void> Content::CachedResource(std::string_view name,
                                                    std::type_index type) const {
    auto it = resources_.find({std::string(name), type});
    return it == resources_.end() ? nullptr : it->second;
}

void Content::CacheResource(std::string_view name, std::type_index type,
                            std::shared_ptr<const void> value) {
    resources_[{std::string(name), type}] = std::move(value);
}

// Sets *file only when the resource exists; Resource uses it to name the file in later errors.
// Nothing is cached here.
YAML::Node Content::ResourceYaml(std::string_view name, std::string* file) {
    std::filesystem::path path = ResourceFile(name, ".yaml");
    if (path.empty()) {
        throw LoadError(root_.string(), 0, 0, "no resource \"" + std::string(name) + "\"");
    }
    *file = path.string();
    return ParseFile(path);
}

}  // namespace pomki
