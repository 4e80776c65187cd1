#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pomki {

// The saved attempt movies of the data folder, newest first.
class GetMovieFilePath {
  public:
    // File name → "file://" + full path, in the order iterated.
    using MovieMap = std::vector<std::pair<std::string, std::string>>;

    // The slot movies ("N-movie.mp4", N from 1 to 10) directly in the data folder, by last write
    // time, newest first; movies written at the same time by name, so the order never depends
    // on the folder's. Any other file (another name, a folder, a link) is left out: only what
    // the recorder saved is listed, and at most one movie per slot.
    static MovieMap GetMovieNamePathMapping();
    static MovieMap MoviesIn(const std::filesystem::path& folder);

    // The slot a movie file is named by, or nothing for a name that is no slot movie.
    static std::optional<int> SlotOf(const std::string& fileName);
};

}  // namespace pomki
