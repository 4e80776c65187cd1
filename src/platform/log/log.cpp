#include "platform/log/log.h"

#include <cstdio>
#include <mutex>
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
    State().file = std::fopen(file.c_str(), "a");
    if (!State().file) Error("cannot open the log file " + file.string());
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
