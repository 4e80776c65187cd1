#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pomki {

// Every file the game writes (screenshots, movies, GIFs, the log's older copy) goes through
// here, so that a crash or a full disk never leaves half a file under a real name and never
// destroys the good file that was there before.
//
// The bytes go to a hidden temporary file beside the target (same folder, so the rename stays
// on one file system), created fresh (never an existing file, never through a symlink). Commit
// syncs it, renames it over the target in one step and syncs the folder; until then readers see
// the old file. A target that is a symbolic link, or anything but a regular file, is refused:
// nothing is written through a link. Whatever is not committed is removed when the writer goes.
//
// Errors are returned as text for the caller to log; nothing throws. Not thread-affine: one
// writer is used by one thread at a time (the encoders' workers use their own).
class AtomicFile {
  public:
    // A writer for `target`, or nothing with `error` set (folder missing, target a link or a
    // folder, no space for the temporary file).
    static std::optional<AtomicFile> Create(const std::filesystem::path& target,
                                            std::string* error);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();  // removes the temporary file unless committed

    const std::filesystem::path& target() const { return target_; }
    // The temporary file's path, for a library that must open the file by name itself (the MP4
    // muxer reads its own output back to move the index to the front).
    const std::filesystem::path& temporaryPath() const { return temp_; }

    bool Write(const void* data, size_t size, std::string* error);
    bool Write(std::string_view bytes, std::string* error) {
        return Write(bytes.data(), bytes.size(), error);
    }
    // Sync, rename over the target, sync the folder. False (and the target untouched) on any
    // failure; the temporary file is then removed.
    bool Commit(std::string* error);
    // Drops what was written; the target stays as it was.
    void Abort();

  private:
    AtomicFile(std::filesystem::path target, std::filesystem::path temp, int fd);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
};

// One whole file written at once through AtomicFile.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error);
// `source` copied to `target` through AtomicFile: the target is the old file or the whole copy.
bool CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                        std::string* error);
// The writer's temporary files have names no game file has: true for such a name.
bool IsAtomicFileTemporary(const std::filesystem::path& file);
// Removes from `folder` the temporary files of writers whose process is gone (a game killed
// mid-write); returns how many. Files of running processes are left alone.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace pomki
