#include "platform/store/damaged_file.h"

#include <cstdint>
#include <system_error>

namespace pomki {
namespace fs = std::filesystem;
namespace {

// A rollback journal too, in case the store ever ran without its write-ahead log.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The shared-memory index is rebuilt from the log by whoever opens the file next; an empty log
// or journal has no page in it. A symbolic link is never followed, so it is moved, not read.
bool HoldsNothing(const fs::path& companion, const std::string& suffix) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(companion, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    if (suffix == "-shm") return true;
    const uintmax_t size = fs::file_size(companion, ec);
    return !ec && size == 0;
}

// A name is free when neither it nor any of its companions exists.
bool IsFree(const fs::path& name) {
    if (Exists(name)) return false;
    for (const char* companion : kCompanions) {
        if (Exists(WithSuffix(name, companion))) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> MoveDamagedAside(const fs::path& file, std::string* error) {
    fs::path target = WithSuffix(file, ".damaged");
    for (int n = 2; !IsFree(target); ++n)
        target = WithSuffix(file, ".damaged-" + std::to_string(n));

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        *error = "cannot rename " + file.string() + " to " + target.string() + ": " + ec.message();
        return std::nullopt;
    }
    // A journal left next to the fresh file would be replayed into it.
    for (const char* companion : kCompanions) {
        fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        if (HoldsNothing(from, companion)) {
            fs::remove(from, ec);
            if (!ec) continue;
            *error = "cannot remove " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
        fs::path to = WithSuffix(target, companion);
        fs::rename(from, to, ec);
        if (ec) {
            *error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace pomki
