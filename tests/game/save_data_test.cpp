#include <gmock/gmock.h>

#include "platform/store/kv_store.h"
#include "save/save_data_manager.h"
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
    EXPECT_EQ(S::GetGotSeedsInStage(7), 0);
    EXPECT_EQ(world_->store().GetIntArray(S::GotSeedsInStage), std::vector<int32_t>(100, 0));
}

TEST_F(SaveDataTest, ProgressAndBestHeartsOnlyRise) {
    S::SetClearStage(5);
    S::SetClearStage(3);
    EXPECT_EQ(S::GetClearStage(), 5);
    S::DebugSetClearStage(2);
    EXPECT_EQ(S::GetClearStage(), 2);

    struct Step {
        int stage, hearts, expected;
    };
    for (Step s : {Step{4, 2, 2}, Step{4, 1, 2}, Step{4, 3, 3}, Step{9, 1, 1}}) {
        S::SetGotSeedsInStage(s.stage, s.hearts);
        EXPECT_EQ(S::GetGotSeedsInStage(s.stage), s.expected);
    }
    EXPECT_EQ(S::GetTotalSeeds(), 4);
}

TEST_F(SaveDataTest, ArrayOfAnotherLengthIsReplacedOnlyByTheShapedOperations) {
    std::vector<int32_t> fifty(50, 2);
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

}  // namespace
}  // namespace pomki::test
