#pragma once

#include "platform/core/registry.h"
#include "platform/graphics/texture2d.h"
#include "platform/ui/graphic.h"

namespace pomki {

// A part of a texture in fractions of its size, from its lower left corner.
struct UvRect {
    float x = 0;
    float y = 0;
    float w = 1;
    float h = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

// Any texture stretched over the rect: a PNG of content/textures/, or one
// given at run time (a loaded screenshot, the frames of a video player, whose
// pixels may change every frame). `uvRect` picks the part shown. Without a
// texture it draws nothing, but still catches the pointer.
class RawImage : public Graphic {
    POMKI_COMPONENT(RawImage, Graphic)
  public:
    TextureRef texture;
    UvRect uvRect;

    void SetTexture(TextureRef picture) { texture = std::move(picture); }

    void DrawGraphic(const UiDrawContext& ctx) override;
    static void Describe(ClassBuilder<RawImage>& c);
};

}  // namespace pomki

namespace pomki {
// [x, y, width, height]
template <>
struct FieldCodec<UvRect> {
    static void Read(const YAML::Node& n, UvRect& v, LoadContext& c) {
        auto f = codec::Floats(n, c, 4, 4, "[x, y, width, height]");
        v = {f[0], f[1], f[2], f[3]};
    }
    static Json Dump(const UvRect& v) {
        return codec::FloatArray(std::vector<float>{v.x, v.y, v.w, v.h});
    }
};
}  // namespace pomki
