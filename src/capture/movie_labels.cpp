/*
 * Builds the date and stage labels of a saved movie, reading the time from a replaceable clock or,
 * when none is set, from the system.
 */
#include "capture/movie_labels.h"

#include <cstdio>
#include <utility>

namespace pomki {
namespace {

// A local static is built on first use, so the clock can be set whatever the initialization order.
MovieLabels::Clock& ClockSlot() {
    static MovieLabels::Clock clock;
    return clock;
}

}  // namespace

void MovieLabels::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

std::tm MovieLabels::Now() {
    if (ClockSlot()) return ClockSlot()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string MovieLabels::Date(const std::tm& local) {
    int hour12 = local.tm_hour % 12;
    // Midnight and noon both leave 0, shown as 12; 13 becomes 01.
    if (hour12 == 0) hour12 = 12;
    char text[80];
    std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  hour12, local.tm_min, local.tm_sec);
    return text;
}

std::string MovieLabels::StageName(const std::string& sceneName) {
    // A scene name without digits, or an empty one, gives the bare prefix.
    std::string name = "ステージ";
    for (char c : sceneName) {
        if (c >= '0' && c <= '9') name += c;
    }
    return name;
}

}  // namespace pomki
