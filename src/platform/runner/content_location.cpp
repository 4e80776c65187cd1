/*
 * Chooses the content folder from where the running binary lies. The link /proc/self/exe gives the
 * binary's path, which is compared in canonical form with the build folder. An unreadable link
 * becomes an empty path and selects the same folder as a binary from the build.
 */
#include "platform/runner/content_location.h"

#include <algorithm>
#include <system_error>

namespace pomki {
namespace {

namespace fs = std::filesystem;

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    const fs::path f = Canonical(file), d = Canonical(folder);
    // Compared component by component, so /a/build2 does not count as inside /a/build.
    auto [endOfFolder, rest] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    (void)rest;
    return endOfFolder == d.end();
}

}  // namespace

fs::path ContentDirFor(const fs::path& executable) {
    if (executable.empty() || IsInside(executable, POMKI_BUILD_DIR)) return POMKI_CONTENT_DIR;
    return Canonical(executable.parent_path() / POMKI_INSTALLED_CONTENT_DIR);
}

bool LooksLikeContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}

fs::path DefaultContentDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ContentDirFor(ec ? fs::path() : self);
}

}  // namespace pomki
