#include "platform/runner/window_size_setting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <yaml-cpp/yaml.h>

#include <cerrno>
#include <cstring>
#include <string>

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
    if (!node.IsScalar() || !YAML::convert<int>::decode(node, value) || value < low ||
        value > high) {
        Log::Warning(At(file, node.Mark()) + key + " must be a whole number of points from " +
                     std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }
    return value;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<WindowSizeSetting> WindowSizeSetting::Load(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    std::error_code ec;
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
    const auto width = Side(file, root, "width", kMinWidth, kMaxSide);
    const auto height = Side(file, root, "height", kMinHeight, kMaxSide);
    if (!width || !height) return std::nullopt;
    return WindowSizeSetting{*width, *height};
}

bool WindowSizeSetting::Save(const fs::path& dataDir) const {
    const fs::path file = dataDir / kFileName;
    const fs::path temporary = dataDir / (std::string(kFileName) + ".tmp");
    auto fail = [&](const std::string& why) {
        Log::Warning("the window size was not saved to " + file.string() + ": " + why);
        ::unlink(temporary.c_str());
        return false;
    };
    struct stat existing {};
    if (::lstat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return fail("it is not a plain file");
    }
    // A temporary left by a crash is ours to replace; a symlink there is never followed.
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    const std::string text =
        "width: " + std::to_string(width) + "\nheight: " + std::to_string(height) + "\n";
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) return fail(std::strerror(error));
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail(std::strerror(errno));
    return true;
}

}  // namespace pomki
