// Finding the game's font through fontconfig, and saying what to install when there is none.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/log.h"
#include "platform/render/font_lookup.h"

namespace pomki {
namespace {

TEST(FontLookup, FindsAnInstalledJapaneseFontFile) {
    const auto font = FindJapaneseFont();
    ASSERT_TRUE(font);
    EXPECT_TRUE(std::filesystem::exists(font->path)) << font->path;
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
