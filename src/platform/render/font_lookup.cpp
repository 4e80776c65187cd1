/*
 * Picks an installed font file through fontconfig for a pattern and a set of characters it must be
 * able to draw. The request is parsed, filled in by substitution and ranked against the installed
 * fonts; the ranking is then walked from the best down until one font has all the characters and
 * yields a file. Callers get a path and a face index by value, so no fontconfig object outlives a
 * lookup. The variants on top add an error log line, or a fixed pattern and sample text for
 * Japanese.
 */
#include "platform/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/log/log.h"

namespace pomki {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The charset still belongs to `font` and must not be freed here. A font without one is refused,
// even for an empty text, which any other font covers.
bool Covers(FcPattern* font, std::u32string_view text) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    for (char32_t ch : text) {
        if (!FcCharSetHasChar(charset, static_cast<FcChar32>(ch))) return false;
    }
    return true;
}

// `file` points into `rendered`, so the path is copied into the result before that pattern is
// destroyed on return.
std::optional<FontFile> FileOf(FcConfig* config, FcPattern* request, FcPattern* font) {
    std::unique_ptr<FcPattern, PatternDeleter> rendered(FcFontRenderPrepare(config, request, font));
    FcChar8* file = nullptr;
    if (!rendered || FcPatternGetString(rendered.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    int index = 0;
    // The result is ignored on purpose of the default: a pattern without an index leaves face 0.
    FcPatternGetInteger(rendered.get(), FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFile> FindFont(const std::string& pattern, std::u32string_view mustCover) {
    // A configuration of our own, released after the lookup: fontconfig's shared one lives to the
    // end of the process.
    std::unique_ptr<FcConfig, ConfigDeleter> owned(FcInitLoadConfigAndFonts());
    if (!owned) return std::nullopt;
    FcConfig* config = owned.get();
    std::unique_ptr<FcPattern, PatternDeleter> request(
        FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!request) return std::nullopt;
    // Both substitutions must come before the sort, which expects a completed request.
    FcConfigSubstitute(config, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming drops fonts that add no characters to those ranked
    // above, so with kana in the first and kanji in the second, a third holding both would vanish,
    // though it alone passes Covers.
    std::unique_ptr<FcFontSet, FontSetDeleter> ranked(
        FcFontSort(config, request.get(), FcFalse, nullptr, &result));
    if (!ranked) return std::nullopt;
    for (int i = 0; i < ranked->nfont; ++i) {
        if (Covers(ranked->fonts[i], mustCover)) {
            if (auto file = FileOf(config, request.get(), ranked->fonts[i])) return file;
        }
    }
    return std::nullopt;
}

std::optional<FontFile> FindFontOrExplain(const std::string& pattern, std::u32string_view mustCover,
                                          std::string_view package) {
    auto font = FindFont(pattern, mustCover);
    if (!font) Log::Error(NoFontSentence(pattern, package));
    return font;
}

std::string NoFontSentence(const std::string& pattern, std::string_view package) {
    return "No installed font can show the game's text ('" + pattern +
           "'); install one with: sudo apt-get install " + std::string(package);
}

namespace {
// One rounded family for every text of the game, kana, kanji and digits alike; any other
// Japanese sans face only where it is not installed.
constexpr const char* kJapanesePattern = "MotoyaLMaru,sans:lang=ja";
constexpr const char* kJapanesePackage = "fonts-motoya-l-maruberi";
}  // namespace

std::optional<FontFile> FindJapaneseFont() {
    // Hiragana, katakana and kanji the game shows.
    return FindFontOrExplain(kJapanesePattern, U"ならくへおちたアイ日本語", kJapanesePackage);
}

std::string NoJapaneseFontSentence() {
    return NoFontSentence(kJapanesePattern, kJapanesePackage);
}

}  // namespace pomki
