/*
 * Writes files by way of a hidden temporary beside the target, which takes the target's name only
 * in Commit. The open descriptor is the state that matters: while fd_ is 0 or more the temporary
 * belongs to this object, and -1 means it was committed, aborted or moved away. The whole-file
 * helpers run Create, Write and Commit in that order and let the destructor tidy up after a
 * failure. A separate sweep finds temporaries left by dead processes from the process id in their
 * names.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pomki {
namespace {

// Shared by the code that makes temporary names and the code that recognises them, so both must
// change together.
constexpr std::string_view kTempMarker = ".part-";

// Reads errno, so it has to be called before any cleanup that could overwrite it.
std::string Reason(const std::filesystem::path& file, std::string_view what) {
    return std::string(what) + ": " + file.string() + " (" + std::strerror(errno) + ")";
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A bare name such as "a.gif" has an empty parent path, which open() would reject; "." stands in
// for it.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Only a missing file or a regular file may be replaced.
bool TargetWritable(const std::filesystem::path& target, std::string* error) {
    // lstat looks at the link itself, so a link is noticed even when it points nowhere.
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        SetError(error, Reason(target, "cannot inspect"));
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        SetError(error, "not written through a symbolic link: " + target.string());
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, "not a regular file, not replaced: " + target.string());
        return false;
    }
    return true;
}

// For "shot.png" in process 4242 the first name is ".shot.png.part-4242-1". The process id keeps
// processes apart, and the atomic counter keeps writers on different threads apart.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name(1, '.');
    name.append(target.filename().string()).append(kTempMarker);
    name.append(std::to_string(getpid())).append("-").append(std::to_string(++counter));
    return FolderOf(target) / name;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, std::filesystem::path temp, int fd)
    : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}

// The source is left with -1, so its destructor neither closes the descriptor nor removes the
// temporary that now belongs here.
AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        // Drops this writer's own unfinished file first; otherwise its descriptor and temporary
        // would be left behind.
        Abort();
        target_ = std::move(other.target_);
        temp_ = std::move(other.temp_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

AtomicFile::~AtomicFile() {
    Abort();
}

std::optional<AtomicFile> AtomicFile::Create(const std::filesystem::path& target,
                                             std::string* error) {
    if (target.filename().empty()) {
        SetError(error, "no file name: " + target.string());
        return std::nullopt;
    }
    if (!TargetWritable(target, error)) return std::nullopt;
    std::filesystem::path temp = TemporaryBeside(target);
    // O_EXCL makes the call fail if the name already exists, so another file is never truncated.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Reason(temp, "cannot create"));
        return std::nullopt;
    }
    return AtomicFile(target, std::move(temp), fd);
}

// A failed write leaves the temporary open; it goes with Abort or the destructor.
bool AtomicFile::Write(const void* data, size_t size, std::string* error) {
    if (fd_ < 0) {
        SetError(error, "written after commit or abort: " + target_.string());
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write() may take fewer bytes than asked: if 4 of 10 go out, the pointer moves on by 4
        // and the loop tries the remaining 6.
        ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Reason(target_, "cannot write"));
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit(std::string* error) {
    if (fd_ < 0) {
        SetError(error, "committed twice or after abort: " + target_.string());
        return false;
    }
    // Synced before the rename, so that a crash cannot leave the real name on data that never
    // reached the disk.
    if (fsync(fd_) != 0) {
        SetError(error, Reason(target_, "cannot sync"));
        Abort();
        return false;
    }
    // From here Abort does nothing, because fd_ is already -1. Each failure below must therefore
    // remove the temporary itself.
    int fd = std::exchange(fd_, -1);
    if (close(fd) != 0) {
        SetError(error, Reason(target_, "cannot close"));
        unlink(temp_.c_str());
        return false;
    }
    // Checked again: a link may have been put in its place meanwhile. rename() replaces a link
    // rather than following it, but the refusal is the rule.
    if (!TargetWritable(target_, error) || rename(temp_.c_str(), target_.c_str()) != 0) {
        if (error && error->empty()) *error = Reason(target_, "cannot rename into place");
        unlink(temp_.c_str());
        return false;
    }
    int folder = open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);  // the rename lasts; a folder that cannot sync still holds the file
        close(folder);
    }
    return true;
}

// Harmless to repeat, and after a Commit it returns at once, so the destructor can call it
// unconditionally.
void AtomicFile::Abort() {
    if (fd_ < 0) return;
    close(std::exchange(fd_, -1));
    unlink(temp_.c_str());
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error) {
    std::optional<AtomicFile> file = AtomicFile::Create(target, error);
    return file && file->Write(bytes, error) && file->Commit(error);
}

bool CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                        std::string* error) {
    // The source is opened first, so a missing source never creates a temporary.
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        SetError(error, Reason(source, "cannot open"));
        return false;
    }
    std::optional<AtomicFile> out = AtomicFile::Create(target, error);
    bool ok = out.has_value();
    std::array<char, 1 << 16> buffer{};
    while (ok) {
        ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, Reason(source, "cannot read"));
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            ok = out->Write(buffer.data(), static_cast<size_t>(n), error);
        }
    }
    close(in);
    // When reading or writing failed, Commit is skipped and the destructor of `out` removes the
    // partial copy.
    return ok && out->Commit(error);
}

bool IsAtomicFileTemporary(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.size() > 1 && name[0] == '.' && name.find(kTempMarker) != std::string::npos;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsAtomicFileTemporary(entry.path())) continue;
        // ".NAME.part-PID-N": the writer's process id.
        const size_t at = name.rfind(kTempMarker) + kTempMarker.size();
        // strtol stops at the dash, so "4242-1" gives 4242; text without leading digits gives 0
        // and is skipped below.
        const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str() + at, nullptr, 10));
        // Signal 0 only asks whether the process exists. Any failure but ESRCH, such as EPERM for
        // another user's process, counts as alive. Zero and negative ids are ruled out first
        // because kill() takes them as process groups.
        if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
        if (unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace pomki
