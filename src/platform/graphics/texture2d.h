#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/registry_fwd.h"
#include "platform/render/image.h"

namespace pomki {

class Content;

// A picture the game draws: a PNG of content/textures/, or pixels made at run time (a video
// frame, a screenshot). Shared by the renderers and materials that show it; the render system
// uploads it for its target on first use and again after SetPixels.
class Texture2D {
  public:
    explicit Texture2D(Image image, std::string name = {});

    // content/textures/NAME.png of the running world's content; null with a log line when there
    // is no such file or it does not decode.
    static std::shared_ptr<Texture2D> Load(std::string_view name);
    static std::shared_ptr<Texture2D> Load(Content& content, std::string_view name);

    const std::string& name() const { return name_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    void SetPixels(Image image);

    // Identity and pixel generation, for the render system's upload cache.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

  private:
    Image image_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 0;
};

using TextureRef = std::shared_ptr<Texture2D>;

// A texture field: the name of a PNG under content/textures/ (null or "" for none). A name with
// no file refuses the scene; a file that does not decode is logged and leaves the field empty,
// so its object keeps its authored look.
template <>
struct FieldCodec<TextureRef> {
    static void Read(const YAML::Node& n, TextureRef& v, LoadContext& c);
    static Json Dump(const TextureRef& v) { return v ? Json::String(v->name()) : Json::Null(); }
};

}  // namespace pomki
