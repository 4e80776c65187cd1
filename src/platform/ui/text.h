#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace pomki {

// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// A label: lines split at "\n", each aligned in the rect, drawn with the
// game's Japanese-capable font at the size it reaches on screen, so it stays
// sharp on any screen. Lines are not wrapped; text beyond the rect shows.
class Text : public Graphic {
    POMKI_COMPONENT(Text, Graphic)
  public:
    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    float outlineWidth = 0;  // canvas units around each glyph; 0 for none
    Color outlineColor{0, 0, 0, 1};

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    void SetText(const std::string& value) { text = value; }
    void OnEnable() override;

    void DrawGraphic(const UiDrawContext& ctx) override;
    static void Describe(ClassBuilder<Text>& c);
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};
}  // namespace pomki
