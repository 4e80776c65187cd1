#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pomki {

// A screenshot saved at the end of frame `frame` (counted from 1).
struct ScreenshotRequest {
    int64_t frame = 0;
    std::filesystem::path file;
};

// What the runner was asked to do on its command line.
struct RunnerOptions {
    bool headless = false;
    std::filesystem::path contentDir;
    std::string scene = "Home";
    int64_t frames = 0;  // 0: until the game quits
    std::filesystem::path inputFile;
    std::filesystem::path dataDir;
    std::filesystem::path cacheDir;
    std::filesystem::path dumpFile;
    std::vector<ScreenshotRequest> screenshots;
    std::filesystem::path frameTimesFile;  // one CSV row of costs per frame
    bool noRender = false;                 // headless: draw nothing
    std::vector<bool> dialogAnswers;   // headless answers of select dialogs, in order (true: yes)
    std::optional<bool> record;        // attempts recorded; unset: with a window only
    std::string adProvider;            // "house", "none", "script"; empty: the run's default
    std::vector<std::string> adLoads;  // scripted ad answers, "KIND=ANSWER,..." (implies script)
    std::vector<std::string> adShows;
    bool help = false;
};

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args,
                                                std::string& error);
// The --help text; it names the content folder this binary uses by default.
std::string RunnerUsage();

}  // namespace pomki
