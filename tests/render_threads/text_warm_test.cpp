// Lines rasterised ahead on the text renderer's worker draw exactly what lines rasterised in
// place draw, whether the worker got to them first or not.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/render/draw_list.h"
#include "platform/render/font_lookup.h"
#include "platform/render/render_target.h"
#include "platform/render/text.h"

namespace pomki {
namespace {

constexpr int kW = 360, kH = 240;

struct WarmScreen {
    std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(kW, kH);
    std::unique_ptr<TextRenderer> text;

    WarmScreen() {
        auto font = FindJapaneseFont();
        if (font) text = TextRenderer::Create(target->renderer(), *font);
    }
    // One frame drawing `str` (at twice the canvas scale, as a 720-wide window would).
    Image Frame(const std::string& str, const TextStyle& style) {
        target->Clear({0, 0, 0, 255});
        DrawList list;
        list.Text(*text, str, style, Rect{10, 10, 340, 220},
                  Affine::ScreenToPixels(kH) * Affine::Scale(2));
        list.Flush(*target);
        text->EndFrame();
        return target->ReadPixels();
    }
};

TextStyle WarmStyle(float size) {
    TextStyle style;
    style.size = size;
    style.color = {255, 200, 80, 255};
    style.outline = 1.5f;
    style.outlineColor = {70, 50, 30, 255};
    style.lineSpacing = 1.2f;
    return style;
}

TEST(TextWarmTest, WarmedLinesDrawTheSamePixelsAsLinesRenderedInPlace) {
    WarmScreen warmed, inPlace;
    ASSERT_TRUE(warmed.text && inPlace.text) << "the Japanese font must be installed";
    // The screen before: what sets the scale the next one is warmed at.
    warmed.Frame("ステージ", WarmStyle(10));
    inPlace.Frame("ステージ", WarmStyle(10));

    const std::string label = "ステージをえらぶ\n1-10  0/30";
    warmed.text->Warm(label, WarmStyle(12));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (warmed.text->warmedWaiting() < 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(warmed.text->warmedWaiting(), 4u) << "two lines, each filled and outlined";

    const int64_t before = warmed.text->stats().rasterised;
    EXPECT_TRUE(warmed.Frame(label, WarmStyle(12)) == inPlace.Frame(label, WarmStyle(12)));
    EXPECT_EQ(warmed.text->stats().warmed, 4);
    EXPECT_EQ(warmed.text->stats().rasterised, before) << "nothing rendered again in place";
    EXPECT_EQ(warmed.text->warmedWaiting(), 0u);
}

TEST(TextWarmTest, ADrawThatOvertakesTheWorkerStillDrawsEveryLine) {
    WarmScreen warmed, inPlace;
    ASSERT_TRUE(warmed.text && inPlace.text) << "the Japanese font must be installed";
    warmed.Frame("0", WarmStyle(10));
    inPlace.Frame("0", WarmStyle(10));
    std::string many;
    for (int i = 1; i <= 40; ++i) many += "ステージ " + std::to_string(i) + "\n";
    for (int round = 0; round < 3; ++round) {
        const TextStyle style = WarmStyle(static_cast<float>(5 + round));
        warmed.text->Warm(many, style);
        // At once: the draw takes what is done, renders the rest itself, waits for nothing.
        const int64_t before = warmed.text->stats().rasterised + warmed.text->stats().warmed;
        EXPECT_TRUE(warmed.Frame(many, style) == inPlace.Frame(many, style)) << round;
        EXPECT_EQ(warmed.text->stats().rasterised + warmed.text->stats().warmed - before, 80)
            << "every line once, filled and outlined";
    }
}

}  // namespace
}  // namespace pomki
