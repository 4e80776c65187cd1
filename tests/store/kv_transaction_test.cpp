// Writes grouped into one commit are stored together or not at all, and a
// group that cannot be stored leaves the store as it was.
#include <string>
#include <vector>

#include "platform/store/kv_transaction.h"
#include "store/store_test_support.h"
#include "support/raw_db.h"

namespace pomki {
namespace {

using test::RawDb;

class KvTransactionTest : public StoreTest {
  protected:
    // What a stage clear writes, over a store that holds an earlier clear.
    void SetUp() override {
        store_ = OpenHealthy();
        ASSERT_TRUE(store_->SetInt("ClearStage", 2));
        ASSERT_TRUE(store_->SetIntArray("GotSeedsInStage", std::vector<int32_t>{1, 3}));
    }
    void WriteClear() {
        store_->SetInt("CurrentClearStage", 2);
        store_->SetInt("ClearStage", 3);
        store_->SetIntArray("GotSeedsInStage", std::vector<int32_t>{1, 3, 2});
        store_->SetInt("CurrentGotSeeds", 2);
    }
    // The earlier clear, exactly, from a fresh connection.
    void ExpectEarlierClearOnly() {
        store_.reset();
        std::unique_ptr<KvStore> again = OpenHealthy();
        EXPECT_EQ(again->GetInt("ClearStage"), 2);
        EXPECT_EQ(again->GetIntArray("GotSeedsInStage"), (std::vector<int32_t>{1, 3}));
        EXPECT_FALSE(again->HasKey("CurrentClearStage"));
        EXPECT_FALSE(again->HasKey("CurrentGotSeeds"));
    }

    std::unique_ptr<KvStore> store_;
};

TEST_F(KvTransactionTest, ACommittedGroupIsStoredWhole) {
    {
        KvTransaction clear(*store_);
        WriteClear();
        // Inside the group the connection reads its own writes.
        EXPECT_EQ(store_->GetInt("ClearStage"), 3);
        EXPECT_TRUE(clear.Commit());
    }
    store_.reset();
    std::unique_ptr<KvStore> again = OpenHealthy();
    EXPECT_EQ(again->GetInt("CurrentClearStage"), 2);
    EXPECT_EQ(again->GetInt("ClearStage"), 3);
    EXPECT_EQ(again->GetIntArray("GotSeedsInStage"), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(again->GetInt("CurrentGotSeeds"), 2);
}

TEST_F(KvTransactionTest, AGroupDroppedUncommittedStoresNothing) {
    {
        KvTransaction clear(*store_);
        WriteClear();
    }
    ExpectEarlierClearOnly();
}

TEST_F(KvTransactionTest, AFailedWriteUndoesTheGroupAndSkipsTheRest) {
    RawDb(File()).FailWrites("GotSeedsInStage");  // the disk fills up at the hearts
    LogCapture log;
    KvTransaction clear(*store_);
    WriteClear();
    EXPECT_FALSE(clear.Commit());
    EXPECT_EQ(CountLines(log, LogLevel::Error), 1) << "one failure, logged once";
    EXPECT_EQ(log.Count("writing 'GotSeedsInStage' failed: database or disk is full"), 1);
    // The store works on after the group.
    EXPECT_TRUE(store_->SetText("Other", "x"));
    EXPECT_TRUE(store_->DeleteKey("Other"));
    ExpectEarlierClearOnly();
}

TEST_F(KvTransactionTest, ALockHeldElsewhereFailsTheGroupBeforeAnyWrite) {
    RawDb other(File());
    other.Exec("BEGIN IMMEDIATE");  // another copy of the game is writing
    LogCapture log;
    {
        KvTransaction clear(*store_);
        WriteClear();
        EXPECT_FALSE(clear.Commit());
    }
    EXPECT_EQ(CountLines(log, LogLevel::Error), 1);
    EXPECT_EQ(log.Count("starting to save failed: database is locked"), 1);
    other.Exec("ROLLBACK");
    ExpectEarlierClearOnly();
}

TEST_F(KvTransactionTest, AnInnerGroupJoinsTheOuterOne) {
    {
        KvTransaction outer(*store_);
        store_->SetInt("ClearStage", 3);
        {
            KvTransaction inner(*store_);
            store_->SetInt("CurrentGotSeeds", 2);
            EXPECT_TRUE(inner.Commit());
        }
        // Nothing is on disk before the outer commit: another connection sees the old clear.
        EXPECT_EQ(KvStore::OpenScratch(File())->GetInt("ClearStage"), 2);
        // An inner group given up spoils the outer one.
        { KvTransaction dropped(*store_); }
        EXPECT_FALSE(outer.Commit());
    }
    ExpectEarlierClearOnly();
}

// The stand-in when no file store can be used: this run only, never on disk.
TEST_F(KvTransactionTest, AScratchStoreStartsFromWhatTheFileHoldsAndNeverWritesIt) {
    store_.reset();
    const std::string before = ReadBytes(File());
    std::unique_ptr<KvStore> scratch = KvStore::OpenScratch(File());
    EXPECT_TRUE(scratch->file().empty());
    EXPECT_EQ(scratch->GetInt("ClearStage"), 2);
    EXPECT_TRUE(scratch->SetInt("ClearStage", 7));
    {
        KvTransaction group(*scratch);
        scratch->SetInt("CurrentGotSeeds", 1);
        EXPECT_TRUE(group.Commit());
    }
    EXPECT_EQ(scratch->GetInt("ClearStage"), 7);
    scratch.reset();
    EXPECT_TRUE(ReadBytes(File()) == before);
    EXPECT_EQ(OpenHealthy()->GetInt("ClearStage"), 2);
}

TEST_F(KvTransactionTest, AScratchStoreOfNothingReadableStartsEmpty) {
    for (const std::filesystem::path& from :
         {Dir() / "absent.db", Dir(), std::filesystem::path{}}) {
        LogCapture log;
        std::unique_ptr<KvStore> scratch = KvStore::OpenScratch(from);
        EXPECT_TRUE(scratch->Entries().empty()) << from;
        EXPECT_TRUE(scratch->SetInt("ClearStage", 1)) << from;
        EXPECT_EQ(CountLines(log, LogLevel::Error), 0) << from;
    }
    const std::filesystem::path garbage = Dir() / "garbage.db";
    WriteBytes(garbage, std::string(4096, 'x'));
    EXPECT_TRUE(KvStore::OpenScratch(garbage)->SetInt("ClearStage", 1));
}

}  // namespace
}  // namespace pomki
