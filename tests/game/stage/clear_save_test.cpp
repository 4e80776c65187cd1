// A stage cleared while the store cannot be written: the clear still plays out,
// it is credited to the stage being played, and the store keeps what it held.
#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/stage_settings.h"
#include "game/stage/stage_fixture.h"
#include "platform/log/log.h"
#include "platform/store/kv_store.h"
#include "save/save_data_manager.h"
#include "support/raw_db.h"

namespace pomki::test {
namespace {

using S = SaveDataManager;

class ClearSaveTest : public StageTest {
  protected:
    // A player who last opened stage 6 and holds a one-heart clear of stage 1.
    void SetUp() override {
        GameManager::retried = false;
        S::SetCurrentStage(5);
        S::SetClearStage(1);
        S::SetGotSeedsInStage(0, 1);
        file_ = world_->store().file();
    }
    void PlaySolution() {
        ASSERT_TRUE(Load("stage_1"));
        ASSERT_NE(gm(), nullptr);
        InputScript script =
            InputScript::Load(std::filesystem::path(POMKI_CONTENT_DIR) / "solutions/stage_1.txt");
        for (int i = 0; i < 20 * 60 && gm()->gameState != GameState::StageClear; ++i) {
            script.Feed(*world_);
            world_->Frame(1.0 / 60.0);
        }
        ASSERT_EQ(gm()->gameState, GameState::StageClear);
    }
    // The store as another process finds it.
    void ExpectStoreUntouched() {
        std::unique_ptr<KvStore> store = KvStore::OpenScratch(file_);
        EXPECT_EQ(store->GetInt(S::CurrentStage), 5);
        EXPECT_EQ(store->GetInt(S::ClearStage), 1);
        EXPECT_EQ(store->GetIntArray(S::GotSeedsInStage).at(0), 1);
        EXPECT_FALSE(store->HasKey(S::CurrentClearStage));
        EXPECT_FALSE(store->HasKey(S::CurrentGotSeeds));
    }

    std::filesystem::path file_;
};

TEST_F(ClearSaveTest, AStoreLockedByAnotherProcessLosesNothingAndCreditsTheRightStage) {
    RawDb other(file_);
    other.Exec("BEGIN IMMEDIATE");
    LogCapture log;
    PlaySolution();
    EXPECT_EQ(gm()->currentStage(), 0);
    // Played with stage 1's row, not the row of the stage "CurrentStage" still names.
    EXPECT_EQ(gm()->deathTime, StageSettings::LoadOrLog()->param.at(0).deathTime);
    EXPECT_EQ(log.Count("writing 'CurrentStage' failed: database is locked"), 1);
    EXPECT_EQ(log.Count("starting to save failed: database is locked"), 1);
    EXPECT_EQ(log.Count("the clear of \"stage_1\" could not be saved"), 1);
    other.Exec("ROLLBACK");
    ExpectStoreUntouched();
}

TEST_F(ClearSaveTest, ADiskFullAtTheHeartsUndoesTheWholeClear) {
    RawDb(file_).FailWrites(S::GotSeedsInStage);
    S::SetCurrentStage(5);  // "CurrentStage" itself still writes
    LogCapture log;
    PlaySolution();
    EXPECT_EQ(log.Count("writing 'GotSeedsInStage' failed: database or disk is full"), 1);
    EXPECT_EQ(log.Count("the clear of \"stage_1\" could not be saved"), 1);
    std::unique_ptr<KvStore> store = KvStore::OpenScratch(file_);
    EXPECT_EQ(store->GetInt(S::CurrentStage), 0) << "this stage was opened";
    EXPECT_EQ(store->GetInt(S::ClearStage), 1) << "no progress without its hearts";
    EXPECT_FALSE(store->HasKey(S::CurrentClearStage));
    EXPECT_FALSE(store->HasKey(S::CurrentGotSeeds));
}

}  // namespace
}  // namespace pomki::test
