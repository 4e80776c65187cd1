#pragma once

#include "platform/graphics/texture2d.h"
#include "platform/ui/graphic.h"

namespace pomki {

// A filled shape (the game's art is drawn from shapes, sharp at any size) or
// a picture covering the rect: `sprite`, a PNG of content/textures/ or a
// texture made at run time (a loaded screenshot). Without a picture, or with
// one that did not decode, the shape is drawn.
class UIImage : public Graphic {
    POMKI_COMPONENT(UIImage, Graphic)
  public:
    enum class ShapeKind {
        Rectangle = 0,
        RoundedRectangle = 1,
        Ellipse = 2,
        Capsule = 3,
        Heart = 4,
        Star = 5
    };
    // A second colour blended in across the shape: `color` at the bottom (left,
    // centre), `gradientColor` at the top (right, edge).
    enum class Gradient { None = 0, Vertical = 1, Horizontal = 2, Radial = 3 };

    ShapeKind shape = ShapeKind::Rectangle;
    float cornerRadius = 8;  // canvas units, RoundedRectangle
    int starPoints = 5;
    float starInnerRatio = 0.5f;
    Gradient gradient = Gradient::None;
    Color gradientColor{1, 1, 1, 1};
    float borderWidth = 0;  // an outline inside the edge; 0 for none
    Color borderColor{0, 0, 0, 1};
    TextureRef sprite;
    bool preserveAspect = false;  // a picture keeps its proportions, centred

    void SetSprite(TextureRef picture) { sprite = std::move(picture); }

    void DrawGraphic(const UiDrawContext& ctx) override;
    static void Describe(ClassBuilder<UIImage>& c);
};

template <>
struct EnumNames<UIImage::ShapeKind> {
    static constexpr std::pair<const char*, UIImage::ShapeKind> values[] = {
        {"Rectangle", UIImage::ShapeKind::Rectangle},
        {"RoundedRectangle", UIImage::ShapeKind::RoundedRectangle},
        {"Ellipse", UIImage::ShapeKind::Ellipse},
        {"Capsule", UIImage::ShapeKind::Capsule},
        {"Heart", UIImage::ShapeKind::Heart},
        {"Star", UIImage::ShapeKind::Star}};
};
template <>
struct EnumNames<UIImage::Gradient> {
    static constexpr std::pair<const char*, UIImage::Gradient> values[] = {
        {"None", UIImage::Gradient::None},
        {"Vertical", UIImage::Gradient::Vertical},
        {"Horizontal", UIImage::Gradient::Horizontal},
        {"Radial", UIImage::Gradient::Radial}};
};
}  // namespace pomki
