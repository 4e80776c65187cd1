#include "platform/log/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace pomki {
namespace {

// One lock for everything below: the ad layer's and the recorders' threads write lines too. It is
// recursive so that a sink may itself write a line.
struct LogState {
    std::recursive_mutex mutex;
    std::FILE* file = nullptr;
    bool console = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

// A log past this size at open is kept as "NAME.1" (replacing the older copy) and a new one
// begins: the log never grows without bound, and the run before is still there to read.
constexpr off_t kRotateBytes = 1 << 20;

bool IsLink(const std::filesystem::path& file) {
    struct stat st {};
    return lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Renamed in one step: a crash leaves either the old pair or the new one, never half a file.
void RotateIfLarge(const std::filesystem::path& file) {
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kRotateBytes) return;
    std::filesystem::path older = file;
    older += ".1";
    if (IsLink(older)) return;  // never replaced through, nor in place of, a link
    std::rename(file.c_str(), older.c_str());
}

void WriteLine(std::FILE* out, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        WriteLine(out, line);
        std::fflush(out);
    }
    if (s.file) {
        WriteLine(s.file, line);
        std::fflush(s.file);
    }
    // A sink may remove itself; iterate over a copy of the ids.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::OpenFile(const std::filesystem::path& file) {
    std::lock_guard lock(State().mutex);
    CloseFile();
    if (file.empty()) return;
    RotateIfLarge(file);
    // Opened without following a link: the log is never written to a file outside its folder.
    int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) State().file = fdopen(fd, "a");
    if (fd >= 0 && !State().file) close(fd);
    if (!State().file)
        Error("cannot open the log file " + file.string() + " (a link or not writable)");
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const Line& line : lines_) n += line.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace pomki
