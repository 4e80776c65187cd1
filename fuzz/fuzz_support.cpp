/*
 * Gives the fuzz targets a scratch content folder, made on first request and reused until exit,
 * with helpers to overwrite files and silence the console.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/log/log.h"

namespace pomki::fuzz {
namespace fs = std::filesystem;
namespace {

fs::path g_copy;

// Removes the parent, the temporary folder around the copy; the error code keeps a failed removal
// from throwing during exit.
void RemoveCopy() {
    std::error_code ec;
    if (!g_copy.empty()) fs::remove_all(g_copy.parent_path(), ec);
}

}  // namespace

const fs::path& ContentCopy() {
    if (!g_copy.empty()) return g_copy;
    std::string pattern = (fs::temp_directory_path() / "pomki-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    g_copy = fs::path(pattern) / "content";
    fs::copy(POMKI_CONTENT_DIR, g_copy, fs::copy_options::recursive);
    std::atexit(RemoveCopy);
    return g_copy;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void QuietLog() {
    Log::SetConsole(false);
}

}  // namespace pomki::fuzz
