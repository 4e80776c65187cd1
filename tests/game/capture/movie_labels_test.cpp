/*
 * Checks the texts shown for a saved movie: a date on the twelve-hour clock without a morning or
 * afternoon mark, and a stage name made from the scene name's digits. The clock behind Now is
 * shared static state, so the test that replaces it also gives it back.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "capture/movie_labels.h"

namespace pomki::test {
namespace {

std::tm At(int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // A tm counts years from 1900 and months from 0, so March, given as 3, is stored as 2.
    t.tm_year = 2026 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(MovieLabelsTest, TheDateIsMonthDayAndTheTwelveHourClock) {
    struct Case {
        std::tm when;
        const char* label;
    } cases[] = {
        {At(3, 3, 15, 4, 5), "03/03 03:04:05"},
        {At(12, 31, 0, 30, 0), "12/31 12:30:00"},  // midnight is 12
        {At(1, 9, 12, 0, 59), "01/09 12:00:59"},   // noon is 12
        {At(7, 20, 11, 59, 9), "07/20 11:59:09"},
        {At(7, 20, 23, 1, 2), "07/20 11:01:02"},
    };
    for (const Case& c : cases) EXPECT_EQ(MovieLabels::Date(c.when), c.label);
}

TEST(MovieLabelsTest, TheStageNameKeepsOnlyTheSceneNamesDigits) {
    EXPECT_EQ(MovieLabels::StageName("stage_12"), "ステージ12");
    EXPECT_EQ(MovieLabels::StageName("stage_7"), "ステージ7");
    EXPECT_EQ(MovieLabels::StageName("stage_ending"), "ステージ");
    // Digits are gathered from the whole name, not just its end: 1, 2 and 3 become 123.
    EXPECT_EQ(MovieLabels::StageName("s1t2a3"), "ステージ123");
}

TEST(MovieLabelsTest, TheClockCanBeFixedAndGivenBack) {
    MovieLabels::SetClock([] { return At(3, 3, 15, 4, 5); });
    EXPECT_EQ(MovieLabels::Date(MovieLabels::Now()), "03/03 03:04:05");
    MovieLabels::SetClock(nullptr);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Only the year is compared, because the second may change between the two readings of the
    // clock.
    EXPECT_EQ(MovieLabels::Now().tm_year, local.tm_year);
}

}  // namespace
}  // namespace pomki::test
