#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pomki {

struct FontFile {
    std::filesystem::path path;
    int index = 0;  // face within a collection file
};

// Asks fontconfig for the best font for `pattern` (fc-match syntax) that has a glyph for every
// character of `mustCover` (UTF-32), trying the ranked fallbacks when the best match lacks some.
std::optional<FontFile> FindFont(const std::string& pattern, std::u32string_view mustCover);

// FindFont, logging an error that names the Debian package to install when nothing fits.
std::optional<FontFile> FindFontOrExplain(const std::string& pattern, std::u32string_view mustCover,
                                          std::string_view package);
// The error FindFontOrExplain logs: one sentence a player can act on.
std::string NoFontSentence(const std::string& pattern, std::string_view package);

// The game's font: the rounded Motoya L Maruberi, or where it is missing another sans face that
// covers Japanese kana and kanji.
std::optional<FontFile> FindJapaneseFont();
// What FindJapaneseFont logs when it finds none.
std::string NoJapaneseFontSentence();

}  // namespace pomki
