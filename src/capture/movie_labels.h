#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace pomki {

// The two labels a saved movie is listed with: when it was recorded and which stage. The date
// comes from the wall clock (never read by the simulation: it only names a file's entry),
// through a clock tests can fix.
class MovieLabels {
  public:
    using Clock = std::function<std::tm()>;  // the local date and time now

    // Null: the system's local time.
    static void SetClock(Clock clock);
    static std::tm Now();

    // "MM/dd hh:mm:ss", hours on the 12-hour clock (01 to 12) without a marker:
    // kept as the game defines it, a recording at 15:04 is listed at 03:04.
    static std::string Date(const std::tm& local);
    // "ステージ" and the digits of the scene name ("stage_12" gives ステージ12).
    static std::string StageName(const std::string& sceneName);
};

}  // namespace pomki
