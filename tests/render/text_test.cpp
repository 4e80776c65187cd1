// Text through the system's Japanese font: visible glyphs, placement in its rect, lines,
// outline, colour, scale, and the line cache.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/font_lookup.h"
#include "render_test_support.h"

namespace pomki {
namespace {

using test::kBlack;
using test::kWhite;

// Draws Japanese text into a kW by kH target and measures the ink: where it lies, how much there
// is and in which colours. The Text fixture finds a font and builds one TextRenderer on the
// target's renderer; its Draw clears, flushes a single text, ends the frame and returns the
// pixels, so tests compare whole pictures while the renderer's line cache lives on between calls.
// Rects are given from the bottom left, and PixelRect turns them into image rows counted from the
// top. The last tests cover the cache counters and Measure.
constexpr int kW = 360, kH = 200;

TextStyle Style(float size, Rgba8 color = kWhite) {
    TextStyle style;
    style.size = size;
    style.color = color;
    return style;
}

class Text : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use text_ without
    // checking it.
    void SetUp() override {
        target_ = SoftwareTarget::Create(kW, kH);
        auto font = FindJapaneseFont();
        ASSERT_TRUE(font) << "the Japanese font must be installed for these tests";
        text_ = TextRenderer::Create(target_->renderer(), *font);
        ASSERT_NE(text_, nullptr);
    }

    // Draws `str` in `rect` (screen coordinates, origin bottom left) and returns the pixels.
    Image Draw(const std::string& str, const TextStyle& style, Rect rect,
               Affine local = Affine::Identity()) {
        // Wipes the previous picture, so several draws in one test do not mix.
        target_->Clear(kBlack);
        DrawList list;
        // local acts first, in screen coordinates; ScreenToPixels then turns the result into image
        // rows.
        list.Text(*text_, str, style, rect, Affine::ScreenToPixels(kH) * local);
        list.Flush(*target_);
        // Each Draw thus counts as one frame for the line cache.
        text_->EndFrame();
        return target_->ReadPixels();
    }

    static SDL_Rect PixelRect(Rect r) {
        // Rect's y is its lower side, the pixel y its upper one: for y = 0 and h = 100 the box
        // starts at row 200 - 0 - 100 = 100.
        return {static_cast<int>(r.x), static_cast<int>(kH - r.y - r.h), static_cast<int>(r.w),
                static_cast<int>(r.h)};
    }

    std::unique_ptr<SoftwareTarget> target_;
    // Declared after target_ and so destroyed before it, while the renderer it was made from still
    // exists.
    std::unique_ptr<TextRenderer> text_;
};

TEST_F(Text, JapaneseRendersVisibleGlyphsInsideItsRect) {
    const Rect rect{20, 60, 320, 80};
    const Image image = Draw("ならくへおちた", Style(32), rect);
    const SDL_Rect ink = test::InkBounds(image, kBlack);
    const SDL_Rect box = PixelRect(rect);
    ASSERT_GT(ink.w, 0);
    EXPECT_GE(ink.x, box.x);
    EXPECT_GE(ink.y, box.y);
    EXPECT_LE(ink.x + ink.w, box.x + box.w);
    EXPECT_LE(ink.y + ink.h, box.y + box.h);
    // Seven glyphs of 32 px: a good deal of ink, spread across about 7 em.
    EXPECT_GT(test::CountPixels(image, [](Rgba8 c) { return c.r > 128; }), 7 * 60);
    // Seven em boxes of 32 pixels are 224 wide; one em of play allows 192 to 256.
    EXPECT_NEAR(ink.w, 7 * 32, 32);
}

TEST_F(Text, DistinctKanaDrawDistinctShapes) {
    // A font without the glyphs would draw the same empty box for each.
    const Rect rect{0, 0, 100, 100};
    const TextStyle style = Style(48);
    const Image na = Draw("な", style, rect);
    const Image chi = Draw("ち", style, rect);
    const Image ku = Draw("く", style, rect);
    EXPECT_NE(na, chi);
    EXPECT_NE(chi, ku);
    EXPECT_NE(na, ku);
}

struct AlignCase {
    const char* name;
    HAlign h;
    VAlign v;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class TextAlign : public Text, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheBlockAgainstTheChosenSides) {
    const Rect rect{30, 20, 300, 160};
    TextStyle style = Style(24);
    style.align = GetParam().h;
    style.valign = GetParam().v;
    // Kanji fill their em boxes nearly edge to edge, so ink shows where the line box is.
    const Image image = Draw("日本語", style, rect);
    const SDL_Rect ink = test::InkBounds(image, kBlack);
    const SDL_Rect box = PixelRect(rect);
    ASSERT_GT(ink.w, 0);
    const double inkMidX = ink.x + ink.w / 2.0, inkMidY = ink.y + ink.h / 2.0;
    // Just the chosen side is checked. In pixels the box runs from (30, 20) to (330, 180), so a
    // right-aligned block must end near x = 330.
    switch (style.align) {
        case HAlign::Left:
            EXPECT_NEAR(ink.x, box.x, 4);
            break;
        case HAlign::Center:
            EXPECT_NEAR(inkMidX, box.x + box.w / 2.0, 4);
            break;
        case HAlign::Right:
            EXPECT_NEAR(ink.x + ink.w, box.x + box.w, 4);
            break;
    }
    // Glyph ink sits a little inside the line box, so vertical checks allow for the font's
    // ascent and descent.
    switch (style.valign) {
        case VAlign::Top:
            EXPECT_NEAR(ink.y, box.y, 8);
            break;
        case VAlign::Middle:
            EXPECT_NEAR(inkMidY, box.y + box.h / 2.0, 5);
            break;
        case VAlign::Bottom:
            EXPECT_NEAR(ink.y + ink.h, box.y + box.h, 8);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, TextAlign,
                         ::testing::Values(AlignCase{"TopLeft", HAlign::Left, VAlign::Top},
                                           AlignCase{"MiddleCentre", HAlign::Center,
                                                     VAlign::Middle},
                                           AlignCase{"BottomRight", HAlign::Right, VAlign::Bottom},
                                           AlignCase{"TopRight", HAlign::Right, VAlign::Top},
                                           AlignCase{"BottomLeft", HAlign::Left, VAlign::Bottom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Text, AlignmentMovesTheInk) {
    const Rect rect{0, 0, 360, 200};
    TextStyle style = Style(24);
    std::vector<int> lefts;
    for (HAlign h : {HAlign::Left, HAlign::Center, HAlign::Right}) {
        style.align = h;
        lefts.push_back(test::InkBounds(Draw("ならく", style, rect), kBlack).x);
    }
    // Three glyphs of 24 are about 72 wide, so in 360 pixels the left edges fall near 0, 144 and
    // 288, steps well over 100.
    EXPECT_GT(lefts[1], lefts[0] + 100);
    EXPECT_GT(lefts[2], lefts[1] + 100);
}

TEST_F(Text, NewlinesStartNewLinesEachAlignedOnItsOwn) {
    TextStyle style = Style(24);
    style.align = HAlign::Center;
    const Image image = Draw("あ\nおちたおちた\nい", style, Rect{0, 0, 360, 200});
    // Rows with ink form three bands, one per line.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < kH; ++y) {
        // Looks at one row at a time: a band starts where a row with ink follows one without.
        const bool ink = test::InkBounds(image, kBlack, {0, y, kW, 1}).w > 0;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    EXPECT_EQ(bands, 3);
    // The short lines are centred under the long one.
    const SDL_Rect all = test::InkBounds(image, kBlack);
    EXPECT_NEAR(all.x + all.w / 2.0, kW / 2.0, 4);
    // The six glyphs of the middle line span about 144 pixels, more than the 120 asked for.
    EXPECT_GT(all.w, 24 * 5);
}

TEST_F(Text, OutlineSurroundsTheGlyphsInItsOwnColour) {
    TextStyle style = Style(32);
    style.outline = 2;
    style.outlineColor = {255, 0, 0, 255};
    const Image image = Draw("おちた", style, Rect{20, 20, 300, 160});
    // The thresholds leave a gap in green, so pixels blended halfway between white and red count
    // as neither.
    const int white = test::CountPixels(image, [](Rgba8 c) { return c.r > 200 && c.g > 200; });
    const int red = test::CountPixels(image, [](Rgba8 c) { return c.r > 200 && c.g < 60; });
    EXPECT_GT(white, 100);
    EXPECT_GT(red, 100);
    // Without the outline there is no red at all.
    style.outline = 0;
    const Image plain = Draw("おちた", style, Rect{20, 20, 300, 160});
    EXPECT_EQ(test::CountPixels(plain, [](Rgba8 c) { return c.r > 200 && c.g < 60; }), 0);
}

TEST_F(Text, TakesItsColour) {
    const Image image = Draw("く", Style(40, {0, 200, 255, 255}), Rect{0, 0, 100, 100});
    EXPECT_GT(test::CountPixels(image, [](Rgba8 c) { return c == Rgba8{0, 200, 255, 255}; }), 20);
    // Neither the text colour nor the background has red, so blending at the glyph edges must not
    // bring any in.
    EXPECT_EQ(test::CountPixels(image, [](Rgba8 c) { return c.r > 0; }), 0);
}

TEST_F(Text, ScaledTransformRasterisesLargerGlyphs) {
    const TextStyle style = Style(16);
    const SDL_Rect small = test::InkBounds(Draw("ならく", style, Rect{0, 0, 180, 100}), kBlack);
    // Doubled, the 180 by 100 rect fills the target exactly, so the larger text still fits.
    const SDL_Rect large =
        test::InkBounds(Draw("ならく", style, Rect{0, 0, 180, 100}, Affine::Scale(2)), kBlack);
    EXPECT_NEAR(large.w, 2 * small.w, 4);
    EXPECT_NEAR(large.h, 2 * small.h, 4);
}

TEST_F(Text, UnchangedTextRasterisesOnlyOnce) {
    const TextStyle style = Style(20);
    Draw("ならくへおちた\nもう一度", style, Rect{0, 0, 360, 200});
    const int64_t afterFirst = text_->stats().rasterised;
    EXPECT_EQ(afterFirst, 2);  // one per line
    for (int frame = 0; frame < 3; ++frame)
        Draw("ならくへおちた\nもう一度", style, Rect{0, 0, 360, 200});
    EXPECT_EQ(text_->stats().rasterised, afterFirst);
    // One character of the second line differs; the first line must come from the cache.
    Draw("ならくへおちた\nもう二度", style, Rect{0, 0, 360, 200});
    EXPECT_EQ(text_->stats().rasterised, afterFirst + 1) << "only the changed line";
}

TEST_F(Text, LinesNotDrawnForAWhileAreDropped) {
    Draw("一時", Style(20), Rect{0, 0, 360, 200});
    EXPECT_EQ(text_->stats().cached, 1u);
    // Frames that end without the line being drawn; 2 is passed here instead of the plain call
    // that Draw makes.
    for (int frame = 0; frame < 3; ++frame) text_->EndFrame(2);
    EXPECT_EQ(text_->stats().cached, 0u);
}

TEST_F(Text, MeasureLetsACallerPlaceTheBlockItself) {
    // Left-aligned at (width - measured) / 2 lands exactly where centring puts it.
    TextStyle style = Style(24);
    // The height covers both lines, even though the second is short: about 2 * 24 or more.
    EXPECT_GT(text_->Measure("ならく\nへ", style, Affine::ScreenToPixels(kH)).y, 2 * 24 - 1);
    const Vec2 size = text_->Measure("ならくへ", style, Affine::ScreenToPixels(kH));
    EXPECT_NEAR(size.x, 4 * 24, 2);
    // With a measured width of 96 the left edge is (360 - 96) / 2 = 132. Rounding keeps it on a
    // whole pixel, as the comparison below is exact.
    const Image byHand =
        Draw("ならくへ", style, Rect{std::round((kW - size.x) / 2), 0, size.x, 200});
    style.align = HAlign::Center;
    const Image centred = Draw("ならくへ", style, Rect{0, 0, kW, 200});
    EXPECT_EQ(test::InkBounds(byHand, kBlack).x, test::InkBounds(centred, kBlack).x);
}

}  // namespace
}  // namespace pomki
