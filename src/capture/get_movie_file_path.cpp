/*
 * Turns the data folder into an ordered list of slot movies. MoviesIn scans a folder, lets SlotOf
 * decide which names count, sorts the finds by write time and pairs each name with its address;
 * GetMovieNamePathMapping applies this to the game's own data folder. The result is a snapshot
 * taken at the call.
 */
#include "capture/get_movie_file_path.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/core/time.h"
#include "save/save_data_manager.h"

namespace pomki {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kMovieSuffix = "-movie.mp4";
}  // namespace

// Accepts "7-movie.mp4" as 7 and "10-movie.mp4" as 10; "07-movie.mp4", "11-movie.mp4" and
// "-movie.mp4" give nothing.
std::optional<int> GetMovieFilePath::SlotOf(const std::string& fileName) {
    std::string_view name = fileName;
    if (!name.ends_with(kMovieSuffix)) return std::nullopt;
    std::string_view digits = name.substr(0, name.size() - kMovieSuffix.size());
    // Decimal without leading zeros, as the recorder names them.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') return std::nullopt;
    int slot = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
    // from_chars stops at the first character that is no digit without reporting an error, so "1x"
    // would pass as 1 if the end were not compared too.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (slot < 1 || slot > SaveDataManager::kMovieSlots) return std::nullopt;
    return slot;
}

GetMovieFilePath::MovieMap GetMovieFilePath::MoviesIn(const fs::path& folder) {
    struct Found {
        std::string name;
        fs::path path;
        fs::file_time_type written;
    };
    std::vector<Found> found;
    std::error_code ec;
    // The error-code forms do not throw: a folder that cannot be opened gives an empty list, and
    // an error while advancing ends the scan with what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::string name = entry.path().filename().string();
        if (!SlotOf(name)) continue;
        // Kept apart from the loop's ec, so one unreadable file is skipped without ending the
        // scan. The link test comes first because is_regular_file follows links.
        std::error_code statError;
        if (entry.is_symlink(statError) || !entry.is_regular_file(statError)) continue;
        fs::file_time_type written = entry.last_write_time(statError);
        if (statError) continue;
        found.push_back({std::move(name), entry.path(), written});
    }
    // Compares the times stored during the scan, so a file written meanwhile cannot upset the
    // sort. Ties go by text, not number: "10-movie.mp4" comes before "2-movie.mp4".
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.written != b.written) return a.written > b.written;
        return a.name < b.name;
    });
    MovieMap movies;
    for (const Found& f : found) movies.emplace_back(f.name, "file://" + f.path.string());
    return movies;
}

GetMovieFilePath::MovieMap GetMovieFilePath::GetMovieNamePathMapping() {
    return MoviesIn(Application::persistentDataPath());
}

}  // namespace pomki
