#pragma once

#include <filesystem>

namespace pomki {

// Where the game's content is when --content does not say. A binary inside the build folder
// plays the source tree's content/, so an edit there shows at the next run; any other copy is an
// installed one and finds the content installed beside it, PREFIX/share/pomki for PREFIX/bin/pomki,
// wherever the prefix is (a package's /usr, a user's ~/.local, a test's temporary folder).
std::filesystem::path DefaultContentDir();

// Whether `dir` holds the game's content (its scenes/ folder).
bool LooksLikeContent(const std::filesystem::path& dir);

// The same choice for a binary at `executable` (tests ask for other places).
std::filesystem::path ContentDirFor(const std::filesystem::path& executable);

}  // namespace pomki
