// When SQLite fails or a stored value is bad, the store says so in the log and
// carries on: no throw, no crash, absent values.
#include <sqlite3.h>

#include <optional>
#include <string>

#include "store/store_test_support.h"
#include "support/raw_db.h"

namespace pomki {
namespace {

using namespace std::string_literals;

using test::RawDb;

class KvStoreFaultTest : public StoreTest {};

TEST_F(KvStoreFaultTest, FailedWritesAreLoggedWithKeyAndReasonAndReturnFalse) {
    std::unique_ptr<KvStore> store = OpenHealthy();
    ASSERT_TRUE(store->SetInt("ClearStage", 2));
    RawDb(File()).Exec("DROP TABLE entries");

    LogCapture log;
    const std::vector<std::string> values = {"x", ""};
    EXPECT_FALSE(store->SetInt("ClearStage", 3));
    EXPECT_FALSE(store->SetText("SavedMovieDates", "2024/05/01"));
    EXPECT_FALSE(store->SetBool("OnBGM", false));
    EXPECT_FALSE(store->SetIntArray("GotSeedsInStage", std::vector<int32_t>(100)));
    EXPECT_FALSE(store->SetTextArray("SavedMovieStageNames", values));
    EXPECT_FALSE(store->DeleteKey("CurrentStage"));
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_EQ(CountLines(log, LogLevel::Error), 7);
    for (const char* key : {"'ClearStage'", "'SavedMovieDates'", "'OnBGM'", "'GotSeedsInStage'",
                            "'SavedMovieStageNames'", "'CurrentStage'"}) {
        EXPECT_EQ(log.Count(key), 1) << key;
    }
    EXPECT_EQ(log.Count("no such table: entries"), 7);

    // Reads fail the same way and give the absent value.
    log.Clear();
    EXPECT_EQ(store->GetInt("ClearStage"), std::nullopt);
    EXPECT_TRUE(store->GetBool("OnBGM", true));
    EXPECT_TRUE(store->GetIntArray("GotSeedsInStage").empty());
    EXPECT_FALSE(store->HasKey("ClearStage"));
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(CountLines(log, LogLevel::Error), 5);

    // The next start brings the table back.
    store.reset();
    store = OpenHealthy();
    EXPECT_TRUE(store->SetInt("ClearStage", 3));
    EXPECT_EQ(store->GetInt("ClearStage"), 3);
}

// A row as stored on a device, and what the game reads from it.
struct RowCase {
    std::string name;
    int64_t kind;
    std::optional<int64_t> number;  // else the blob
    std::string blob;
    std::optional<KvValue> reads;  // nullopt: unreadable, read as absent
};

void PrintTo(const RowCase& row, std::ostream* out) {
    *out << row.name;
}

class KvStoreRowTest : public StoreTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(KvStoreRowTest, ReadsStoredRows) {
    const RowCase& row = GetParam();
    OpenHealthy()->SetText("Neighbour", "kept");
    RawDb(File()).PutRow("Row", row.kind, row.number, row.blob);

    std::unique_ptr<KvStore> store = OpenHealthy();
    LogCapture log;
    std::vector<KvEntry> entries = store->Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), (KvEntry{"Neighbour", KvKind::Text, "kept"s}));
    if (row.reads) {
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries.back().key, "Row");
        EXPECT_EQ(entries.back().value, *row.reads);
        EXPECT_EQ(CountLines(log, LogLevel::Warning), 0);
    } else {
        EXPECT_EQ(entries.size(), 1u);
        EXPECT_EQ(log.Count("'Row' is unreadable"), 1);
        // Every getter gives the absent value, and the key can be written anew.
        EXPECT_EQ(store->GetInt("Row"), std::nullopt);
        EXPECT_EQ(store->GetText("Row"), std::nullopt);
        EXPECT_FALSE(store->GetBool("Row", false));
        EXPECT_TRUE(store->GetIntArray("Row").empty());
        EXPECT_TRUE(store->GetTextArray("Row").empty());
        ASSERT_TRUE(store->SetIntArray("Row", std::vector<int32_t>{1, 2}));
        EXPECT_EQ(store->GetIntArray("Row"), (std::vector<int32_t>{1, 2}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KvStoreRowTest,
    ::testing::Values(
        // What this game writes, byte for byte: saves already on devices.
        RowCase{"Int", 1, -7, "", KvValue(int32_t{-7})},
        RowCase{"Text", 2, std::nullopt, "ポムキ\0!"s, KvValue("ポムキ\0!"s)},
        RowCase{"BoolFalse", 3, 0, "", KvValue(false)},
        RowCase{"IntArrayLittleEndian", 4, std::nullopt, "\x01\0\0\0\xff\xff\xff\xff"s,
                KvValue(std::vector<int32_t>{1, -1})},
        RowCase{"TextArrayLengthPrefixed", 5, std::nullopt, "\x01\0\0\0a\0\0\0\0"s,
                KvValue(std::vector<std::string>{"a", ""})},
        // What it cannot read.
        RowCase{"IntOutOfRange", 1, int64_t{1} << 40, "", std::nullopt},
        RowCase{"IntAsBytes", 1, std::nullopt, "\x07", std::nullopt},
        RowCase{"BoolNotZeroOrOne", 3, 7, "", std::nullopt},
        RowCase{"TextAsInteger", 2, 5, "", std::nullopt},
        RowCase{"IntArrayPartEntry", 4, std::nullopt, "\x01\0\0\0\x02"s, std::nullopt},
        RowCase{"TextArrayLengthPastEnd", 5, std::nullopt, "\x0a\0\0\0abc"s, std::nullopt},
        RowCase{"TextArrayCutLength", 5, std::nullopt, "\x01\0\0\0a\0\0"s, std::nullopt},
        RowCase{"UnknownKind", 99, std::nullopt, "x", std::nullopt}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pomki
