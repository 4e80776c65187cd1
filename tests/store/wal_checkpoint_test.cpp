// The write-ahead log is folded back into the store's file by a worker, not inside a commit.
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/store/wal_checkpointer.h"
#include "store/store_test_support.h"

namespace pomki {
namespace {

// "ClearStage" as the store's file alone holds it, without its log: a copy of the file by
// itself, opened immutable, shows only the pages already folded into it. -1 when it is not there.
int ClearStageInTheFileAlone(const std::filesystem::path& file) {
    const std::filesystem::path alone = file.parent_path() / "alone.db";
    std::filesystem::copy_file(file, alone, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    const std::string uri = "file:" + alone.string() + "?immutable=1";
    int value = -1;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT value FROM entries WHERE key = CAST('ClearStage' AS BLOB)",
                               -1, &row, nullptr) == SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW) {
            value = sqlite3_column_int(row, 0);
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

using WalCheckpointTest = StoreTest;

TEST_F(WalCheckpointTest, AGrownLogIsFoldedIntoTheFileWhileTheStoreStaysOpen) {
    std::unique_ptr<KvStore> store = OpenHealthy();
    ASSERT_TRUE(store->SetInt("ClearStage", 7));
    // A short log stays a log: nothing is folded for a handful of commits.
    EXPECT_EQ(ClearStageInTheFileAlone(File()), -1);

    // Grow the log past the worker's threshold: each text fills a few pages.
    const std::string filler(3 * 4096, 'x');
    for (int i = 0; i < WalCheckpointer::kPages / 3 + 8; ++i) {
        ASSERT_TRUE(store->SetText("filler" + std::to_string(i % 4), filler));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (store->backgroundCheckpoints() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(store->backgroundCheckpoints(), 1);
    EXPECT_EQ(ClearStageInTheFileAlone(File()), 7);

    // The store itself reads and writes on as before, and keeps it all after a reopen.
    EXPECT_EQ(store->GetInt("ClearStage"), 7);
    ASSERT_TRUE(store->SetInt("ClearStage", 8));
    store.reset();
    EXPECT_EQ(OpenHealthy()->GetInt("ClearStage"), 8);
}

}  // namespace
}  // namespace pomki
