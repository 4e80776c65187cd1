/*
 * Checks SaveDataManager against a real store: default values, values that only rise, array
 * bounds, restarts, failing writes and damaged entries. The tests go through its static functions
 * and look into the store directly where the stored shape matters. Hearts live in an array of 100
 * stages and movie labels in arrays of 10. Reading or writing a single element first brings the
 * array to that length, whereas the total only sums what is there, so the order of calls within a
 * test matters.
 */
#include <gmock/gmock.h>

#include "platform/log/log.h"
#include "platform/store/kv_store.h"
#include "save/save_data_manager.h"
#include "support/raw_db.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

using S = SaveDataManager;

class SaveDataTest : public WorldTest {};

TEST_F(SaveDataTest, FreshStoreReadsTheAbsentValues) {
    EXPECT_EQ(S::GetClearStage(), 0);
    EXPECT_EQ(S::GetCurrentClearStage(), 0);
    EXPECT_EQ(S::GetCurrentStage(), 0);
    EXPECT_EQ(S::GetCurrentGotSeeds(), 0);
    EXPECT_EQ(S::GetTotalSeeds(), 0);
    EXPECT_FALSE(world_->store().HasKey(S::GotSeedsInStage)) << "the total alone creates nothing";
    EXPECT_EQ(S::GetSavedMovieFileNum(), 1);
    EXPECT_TRUE(S::GetOnBGM());
    EXPECT_TRUE(S::GetOnSFX());
    // This read creates the array of 100 zeros that the next line finds, which is why the HasKey
    // check has to come before it.
    EXPECT_EQ(S::GetGotSeedsInStage(7), 0);
    EXPECT_EQ(world_->store().GetIntArray(S::GotSeedsInStage), std::vector<int32_t>(100, 0));
}

TEST_F(SaveDataTest, ProgressAndBestHeartsOnlyRise) {
    S::SetClearStage(5);
    S::SetClearStage(3);
    EXPECT_EQ(S::GetClearStage(), 5);
    // The debug setter is the way to lower progress; the normal one ignored the 3 above.
    S::DebugSetClearStage(2);
    EXPECT_EQ(S::GetClearStage(), 2);

    struct Step {
        int stage, hearts, expected;
    };
    // Stage 4 goes 2, stays 2 when offered 1, then rises to 3. With 1 for stage 9 the total is 4.
    for (Step s : {Step{4, 2, 2}, Step{4, 1, 2}, Step{4, 3, 3}, Step{9, 1, 1}}) {
        S::SetGotSeedsInStage(s.stage, s.hearts);
        EXPECT_EQ(S::GetGotSeedsInStage(s.stage), s.expected);
    }
    EXPECT_EQ(S::GetTotalSeeds(), 4);
}

TEST_F(SaveDataTest, ArrayOfAnotherLengthIsReplacedOnlyByTheShapedOperations) {
    std::vector<int32_t> fifty(50, 2);
    // Fifty entries of 2 add up to 100 until a single-stage read swaps the array for zeros.
    world_->store().SetIntArray(S::GotSeedsInStage, fifty);
    EXPECT_EQ(S::GetTotalSeeds(), 100) << "summed as stored";
    EXPECT_EQ(S::GetGotSeedsInStage(3), 0) << "replaced by 100 zeros first";
    EXPECT_EQ(world_->store().GetIntArray(S::GotSeedsInStage).size(), 100u);
    EXPECT_EQ(S::GetTotalSeeds(), 0);
}

TEST_F(SaveDataTest, MovieLabelsGoToTheirElements) {
    S::SetSavedMovieStageNames(1, "ステージ 1");
    S::SetSavedMovieStageNames(9, "ステージ 9");
    S::SetSavedMovieDates(9, "2026/12/22 23:00");
    // Movies 1 and 9 sit at the index of their own number, which leaves element 0 free.
    std::vector<std::string> names = world_->store().GetTextArray(S::SavedMovieStageNames);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[1], "ステージ 1");
    EXPECT_EQ(names[9], "ステージ 9");
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(S::GetSavedMovieDates(9), "2026/12/22 23:00");
    EXPECT_EQ(S::GetSavedMovieDates(1), "");
    // The tenth movie has a home too, in the element no other movie uses.
    S::SetSavedMovieStageNames(10, "ステージ 10");
    EXPECT_EQ(S::GetSavedMovieStageNames(10), "ステージ 10");
    EXPECT_EQ(S::GetSavedMovieStageNames(1), "ステージ 1");
}

TEST_F(SaveDataTest, NumbersOutsideTheArraysWriteNothing) {
    // Stages run from 0 to 99 and movies from 1 to 10, so these calls hit the first number beyond
    // each end.
    S::SetGotSeedsInStage(100, 3);
    S::SetGotSeedsInStage(-1, 3);
    EXPECT_EQ(S::GetGotSeedsInStage(100), 0);
    EXPECT_EQ(S::GetTotalSeeds(), 0);
    S::SetSavedMovieStageNames(11, "x");
    S::SetSavedMovieStageNames(0, "x");
    EXPECT_EQ(S::GetSavedMovieStageNames(11), "");
    for (const std::string& label : world_->store().GetTextArray(S::SavedMovieStageNames))
        EXPECT_EQ(label, "");
}

TEST_F(SaveDataTest, SwitchesSurviveARestartAndDeleteAllForgetsEverything) {
    S::SetOnBGM(false);
    S::SetCurrentStage(12);
    // A key SaveDataManager does not own, to show that DeleteAll empties the whole store and not
    // just its own keys.
    world_->store().SetText("SomebodyElse", "x");
    Restart();
    EXPECT_FALSE(S::GetOnBGM());
    EXPECT_TRUE(S::GetOnSFX());
    EXPECT_EQ(S::GetCurrentStage(), 12);
    S::DeleteAll();
    EXPECT_TRUE(S::GetOnBGM());
    EXPECT_EQ(S::GetCurrentStage(), 0);
    EXPECT_FALSE(world_->store().HasKey("SomebodyElse"));
}

// A full disk or a store another process holds: every write fails. Nothing
// crashes, reads give what is stored (or the absent value), and each failed
// write is one error line.
TEST_F(SaveDataTest, WhenEveryWriteFailsReadsStayWhatIsStored) {
    // Written while the store still works, so these two values must survive the failed writes
    // below.
    S::SetClearStage(4);
    S::SetSavedMovieFileNum(3);
    RawDb(world_->store().file()).FailWrites();
    LogCapture log;
    // Even this read tries to write, because the array is absent and has to be created first.
    EXPECT_EQ(S::GetGotSeedsInStage(7), 0);
    S::SetGotSeedsInStage(7, 3);
    S::PreSetGotSeedsInStage();
    EXPECT_EQ(S::GetSavedMovieStageNames(1), "");
    S::SetSavedMovieStageNames(1, "ステージ 1");
    S::SetSavedMovieDates(10, "2026/12/25");
    EXPECT_EQ(S::GetSavedMovieDates(10), "");
    S::SetClearStage(9);
    S::SetCurrentStage(2);
    EXPECT_EQ(S::GetClearStage(), 4);
    EXPECT_EQ(S::GetCurrentStage(), 0);
    EXPECT_EQ(S::GetSavedMovieFileNum(), 3);
    EXPECT_EQ(S::GetTotalSeeds(), 0);
    EXPECT_FALSE(world_->store().HasKey(S::GotSeedsInStage));
    // Each operation met one failure: the shape it could not store, or its value.
    EXPECT_EQ(log.Count("failed: database or disk is full"), 9);
}

// Hearts are 1 to 3 (0: not cleared); a damaged entry counts for nothing and
// the next clear of its stage repairs it.
TEST_F(SaveDataTest, HeartsOutsideTheirRangeReadAsNone) {
    std::vector<int32_t> best(100, 0);
    best[0] = 3;
    best[2] = 2130706432;  // one flipped bit
    best[5] = -1;
    world_->store().SetIntArray(S::GotSeedsInStage, best);
    world_->store().SetInt(S::CurrentGotSeeds, 99);
    LogCapture log;
    // Only entry 0 counts; the oversized and the negative one add nothing.
    EXPECT_EQ(S::GetTotalSeeds(), 3);
    EXPECT_EQ(S::GetGotSeedsInStage(2), 0);
    EXPECT_EQ(S::GetGotSeedsInStage(5), 0);
    EXPECT_EQ(S::GetCurrentGotSeeds(), 0);
    // One line from the total and one from reading stage 2, so a damaged entry is reported at each
    // read.
    EXPECT_EQ(log.Count("GotSeedsInStage[2] holds 2130706432 hearts"), 2);
    // The damaged entry ranks as no hearts, so 1 replaces it although the stored number is larger.
    // The total becomes 3 + 1 = 4.
    S::SetGotSeedsInStage(2, 1);
    EXPECT_EQ(S::GetGotSeedsInStage(2), 1);
    EXPECT_EQ(S::GetTotalSeeds(), 4);
}

}  // namespace
}  // namespace pomki::test
