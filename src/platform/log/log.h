#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pomki {

// The game's one log. Debug lines are written verbatim, one per line, to
// standard output; warnings and errors to standard error. Every line also goes
// to the log file when one is open, and to every sink (tests capture lines
// through LogCapture). Any thread may write (the ad layer raises its events on
// a thread of its own); each line is written whole.
enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Appends to this file from now on; an empty path closes it.
    static void OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    // Turns the console copies off (benchmarks, noisy tests); file and sinks stay.
    static void SetConsole(bool on);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line logged while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // Lines containing `fragment`.
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { lines_.clear(); }

  private:
    int sink_ = 0;
    std::vector<Line> lines_;
};

}  // namespace pomki
