// Finding the game's font through fontconfig, and saying what to install when there is none.

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/render/font_lookup.h"

namespace pomki {
namespace {

TEST(FontLookup, FindsAnInstalledJapaneseFontFile) {
    const auto font = FindJapaneseFont();
    ASSERT_TRUE(font);
    EXPECT_TRUE(std::filesystem::exists(font->path)) << font->path;
}

// Digits and counters ("0/30") in the same rounded face as the Japanese beside them.
TEST(FontLookup, TheGameFontIsOneRoundedFamilyForKanaKanjiAndDigits) {
    const auto font = FindJapaneseFont();
    ASSERT_TRUE(font);
    int faces = 0;
    FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(font->path.c_str()),
                                      font->index, nullptr, &faces);
    ASSERT_NE(face, nullptr) << font->path;
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(face, FC_FAMILY, 0, &family), FcResultMatch);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(family)), "MotoyaLMaru") << font->path;
    FcCharSet* charset = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(face, FC_CHARSET, 0, &charset), FcResultMatch);
    for (char32_t ch : std::u32string(U"0123456789/ならくへおちたハート日本語！"))
        EXPECT_TRUE(FcCharSetHasChar(charset, ch)) << static_cast<uint32_t>(ch);
    FcPatternDestroy(face);
}

TEST(FontLookup, NamesThePackageWhenNoFontCoversTheText) {
    // Linear B: no font on a Debian desktop has it.
    LogCapture log;
    EXPECT_FALSE(FindFontOrExplain("sans", U"\U00010000", "fonts-example"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("apt-get install fonts-example"));
}

TEST(FontLookup, FallsBackPastABestMatchThatLacksTheGlyphs) {
    // The best plain "serif" match is a Latin face; asking for kana must still find a font.
    const auto font = FindFont("serif", U"ならく");
    ASSERT_TRUE(font);
    EXPECT_TRUE(std::filesystem::exists(font->path));
}

}  // namespace
}  // namespace pomki
