/*
 * Loads PNG pictures by name and shares each one among its users. A scene field goes through the
 * codec's Read, which refuses a missing file before Load decodes it; the Load without a content
 * argument takes the running world's. Each object carries an id and a version, by which the upload
 * cache tells new pictures and new pixels apart.
 */
#include "platform/graphics/texture2d.h"

#include "platform/core/registry.h"

#include <map>

#include "platform/content/content.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

namespace {

// Ids start at 1 and are not reused, so a cache entry left by a destroyed picture cannot match a
// new one.
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

std::filesystem::path TextureFile(Content& content, std::string_view name) {
    if (!Content::ValidName(name)) return {};
    return content.ResourceFile("textures/" + std::string(name), ".png");
}

}  // namespace

Texture2D::Texture2D(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(NextTextureId()) {}

void Texture2D::SetPixels(Image image) {
    // The id stays the same; only the version tells the upload cache that its texture is stale.
    image_ = std::move(image);
    ++version_;
}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view name) {
    World* world = World::current();
    if (!world || !world->content()) {
        Log::Warning("no content folder for the texture \"" + std::string(name) + "\"");
        return nullptr;
    }
    return Load(*world->content(), name);
}

std::shared_ptr<Texture2D> Texture2D::Load(Content& content, std::string_view name) {
    const std::filesystem::path file = TextureFile(content, name);
    if (file.empty()) {
        Log::Warning("no texture \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Decoded once while some object still shows it; scenes placing the same picture many
    // times share it.
    static std::map<std::filesystem::path, std::weak_ptr<Texture2D>> loaded;
    // The map holds weak pointers and so keeps no picture alive. An expired entry is decoded again
    // and overwritten below.
    if (auto it = loaded.find(file); it != loaded.end()) {
        if (auto shared = it->second.lock()) return shared;
    }
    std::optional<Image> image = Image::LoadPng(file);  // logs why it failed
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture2D>(std::move(*image), std::string(name));
    loaded[file] = texture;
    return texture;
}

void FieldCodec<TextureRef>::Read(const YAML::Node& n, TextureRef& v, LoadContext& c) {
    v.reset();
    if (n.IsNull()) return;
    const std::string name = codec::Scalar<std::string>(n, c, "a texture name");
    if (name.empty()) return;
    if (!c.content() || TextureFile(*c.content(), name).empty()) {
        c.Fail(n, "no texture \"" + name + "\" (content/textures/" + name + ".png)");
    }
    v = Texture2D::Load(*c.content(), name);
}

}  // namespace pomki
