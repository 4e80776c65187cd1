#pragma once

#include <filesystem>
#include <optional>

namespace pomki {

// The window's size between runs, in window points: "window.yaml" in the data folder, holding
// `width` and `height`. Written as every file of the game is (AtomicFile: never half a file,
// never through a symlink); read with every doubt (no file, a damaged one, sizes no window could
// have) answered by nothing, so the game opens at its own size.
struct WindowSizeSetting {
    static constexpr const char* kFileName = "window.yaml";
    // A window smaller than this shows the game too small to play; larger sides are no screen's.
    static constexpr int kMinWidth = 180;
    static constexpr int kMinHeight = 320;
    static constexpr int kMaxSide = 16384;

    int width = 0;
    int height = 0;

    // Nothing when the file is missing (silently) or unusable (with a log line naming
    // FILE:LINE:COLUMN and why).
    static std::optional<WindowSizeSetting> Load(const std::filesystem::path& dataDir);
    // False (logged) when it cannot be written; the previous file then stays as it was.
    bool Save(const std::filesystem::path& dataDir) const;
};

}  // namespace pomki
