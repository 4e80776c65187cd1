/*
 * Keeps the window's size as two YAML entries. Load tests from coarse to fine (a regular file,
 * readable YAML, a map, then each side), and a failure at any step gives no size at all rather
 * than half of one. The range is checked on reading, not in Save.
 */
#include "platform/runner/window_size_setting.h"

#include <yaml-cpp/yaml.h>

#include <string>

#include "platform/files/atomic_file.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

namespace fs = std::filesystem;

std::string At(const fs::path& file, const YAML::Mark& mark) {
    return file.string() + ":" + std::to_string(mark.line + 1) + ":" +
           std::to_string(mark.column + 1) + ": ";
}

// One side from `node`, or nothing (logged) when it is not a whole number in [low, high].
std::optional<int> Side(const fs::path& file, const YAML::Node& root, const char* key, int low,
                        int high) {
    const YAML::Node node = root[key];
    if (!node) {
        Log::Warning(At(file, root.Mark()) + "the window size has no " + key);
        return std::nullopt;
    }
    int value = 0;
    // The range tests come last because `value` means something only after decode has succeeded. A
    // width of 179 or 640.5 is refused, 180 is taken.
    if (!node.IsScalar() || !YAML::convert<int>::decode(node, value) || value < low ||
        value > high) {
        Log::Warning(At(file, node.Mark()) + key + " must be a whole number of points from " +
                     std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<WindowSizeSetting> WindowSizeSetting::Load(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    std::error_code ec;
    // symlink_status does not follow links, so a link in the file's place reads as no file,
    // without a log line.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
    YAML::Node root;
    try {
        root = YAML::LoadFile(file.string());
    } catch (const YAML::Exception& e) {
        Log::Warning(At(file, e.mark) + e.msg);
        return std::nullopt;
    }
    if (!root.IsMap()) {
        Log::Warning(At(file, root.Mark()) + "expected width and height");
        return std::nullopt;
    }
    // Both sides are read before either is tested, so a file with two bad sides gets both log
    // lines at once.
    const auto width = Side(file, root, "width", kMinWidth, kMaxSide);
    const auto height = Side(file, root, "height", kMinHeight, kMaxSide);
    if (!width || !height) return std::nullopt;
    return WindowSizeSetting{*width, *height};
}

bool WindowSizeSetting::Save(const fs::path& dataDir) const {
    const fs::path file = dataDir / kFileName;
    const std::string text =
        "width: " + std::to_string(width) + "\nheight: " + std::to_string(height) + "\n";
    std::string error;
    if (!WriteFileAtomically(file, text, &error)) {
        Log::Warning("the window size was not saved to " + file.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace pomki
