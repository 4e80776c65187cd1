// Opening the store: folders are made, a damaged save is moved aside (never
// deleted) for a fresh one, and only a place that cannot hold a store fails.
#include <unistd.h>

#include <functional>
#include <string>

#include "store/store_test_support.h"

namespace pomki {
namespace {

namespace fs = std::filesystem;

class KvStoreOpenTest : public StoreTest {};

// The bytes of a real, healthy store spanning many pages.
std::string RealStoreBytes(const fs::path& dir) {
    const fs::path file = dir / "source.db";
    {
        std::unique_ptr<KvStore> store = KvStore::Open(file);
        if (!store) throw std::runtime_error("cannot make " + file.string());
        for (int i = 0; i < 60; ++i) {
            store->SetText("movie" + std::to_string(i),
                           std::string(1000, static_cast<char>('a' + i % 26)));
        }
    }
    return ReadBytes(file);  // closing folded the write-ahead log into the file
}

// Overwrites page `page` (from 1) of a database image with a pattern. Page 1
// holds the schema after the 100-byte file header.
std::string ScramblePage(std::string bytes, size_t page) {
    const size_t pageSize =
        size_t{static_cast<uint8_t>(bytes[16])} << 8 | static_cast<uint8_t>(bytes[17]);
    const size_t from = page == 1 ? 100 : (page - 1) * pageSize;
    for (size_t i = from; i < page * pageSize; ++i) bytes[i] = static_cast<char>(i * 37);
    return bytes;
}

std::string Garbage(const fs::path&) {
    std::string bytes;
    while (bytes.size() < 8192) bytes += "this is no save file\n";
    return bytes;
}

// A store cut to nothing (SQLite alone would read it as a fresh, empty store).
std::string EmptyFile(const fs::path&) {
    return {};
}

std::string TruncatedStore(const fs::path& scratch) {
    std::string bytes = RealStoreBytes(scratch);
    return bytes.substr(0, bytes.size() / 2);
}

std::string ScrambledSchemaPage(const fs::path& scratch) {
    return ScramblePage(RealStoreBytes(scratch), 1);
}

std::string ScrambledDataPage(const fs::path& scratch) {
    return ScramblePage(RealStoreBytes(scratch), 4);
}

TEST_F(KvStoreOpenTest, CreatesMissingFolders) {
    const fs::path file = Dir() / "data" / "saves" / "save.db";
    {
        std::unique_ptr<KvStore> store = KvStore::Open(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("ClearStage", 3));
    }
    std::unique_ptr<KvStore> store = KvStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("ClearStage"), 3);
}

struct DamageCase {
    std::string name;
    std::function<std::string(const fs::path& scratch)> bytes;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class KvStoreDamageTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KvStoreDamageTest, MovesTheFileAsideAndStartsFresh) {
    const fs::path scratch = Dir() / "scratch";
    fs::create_directory(scratch);
    const std::string damaged = GetParam().bytes(scratch);
    WriteBytes(File(), damaged);

    LogCapture log;
    std::unique_ptr<KvStore> store = KvStore::Open(File());
    ASSERT_NE(store, nullptr);

    const fs::path aside = Dir() / "save.db.damaged";
    ASSERT_EQ(CountLines(log, LogLevel::Warning), 1);
    EXPECT_EQ(CountLines(log, LogLevel::Error), 0);
    EXPECT_EQ(log.Count(File().string() + " is damaged"), 1);
    EXPECT_EQ(log.Count("moved it to " + aside.string()), 1);
    EXPECT_TRUE(ReadBytes(aside) == damaged) << "the damaged bytes were not kept";
    EXPECT_EQ(store->damagedCopy(), aside);
    // The check that found the damage leaves no empty log or index beside the copy.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        fs::path stray = aside;
        stray += companion;
        EXPECT_FALSE(fs::exists(stray)) << stray;
    }

    EXPECT_TRUE(store->Entries().empty());
    ASSERT_TRUE(store->SetInt("ClearStage", 4));
    store.reset();
    EXPECT_EQ(OpenHealthy()->GetInt("ClearStage"), 4);
    EXPECT_TRUE(ReadBytes(aside) == damaged) << "the damaged bytes were not kept";
}

INSTANTIATE_TEST_SUITE_P(Files, KvStoreDamageTest,
                         ::testing::Values(DamageCase{"Garbage", Garbage},
                                           DamageCase{"EmptyFile", EmptyFile},
                                           DamageCase{"TruncatedStore", TruncatedStore},
                                           DamageCase{"ScrambledSchemaPage", ScrambledSchemaPage},
                                           DamageCase{"ScrambledDataPage", ScrambledDataPage}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return info.param.name;
                         });

TEST_F(KvStoreOpenTest, ASecondDamagedFileTakesTheNextFreeName) {
    WriteBytes(File(), std::string(4096, 'A'));
    ASSERT_NE(KvStore::Open(File()), nullptr);
    WriteBytes(File(), std::string(4096, 'B'));

    LogCapture log;
    ASSERT_NE(KvStore::Open(File()), nullptr);
    EXPECT_EQ(log.Count("moved it to " + (Dir() / "save.db.damaged-2").string()), 1);
    EXPECT_EQ(ReadBytes(Dir() / "save.db.damaged"), std::string(4096, 'A'));
    EXPECT_EQ(ReadBytes(Dir() / "save.db.damaged-2"), std::string(4096, 'B'));
}

TEST_F(KvStoreOpenTest, ALogWithBytesMovesWithTheDamagedFileTheIndexDoesNot) {
    fs::path wal = File();
    wal += "-wal";
    fs::path shm = File();
    shm += "-shm";
    fs::path journal = File();
    journal += "-journal";
    WriteBytes(File(), std::string(4096, 'X'));
    WriteBytes(wal, "journal of the damaged file");
    WriteBytes(shm, "index of the damaged file");
    WriteBytes(journal, "");

    std::unique_ptr<KvStore> store = KvStore::Open(File());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetBool("OnBGM", false));

    EXPECT_EQ(store->damagedCopy(), Dir() / "save.db.damaged");
    EXPECT_EQ(ReadBytes(Dir() / "save.db.damaged"), std::string(4096, 'X'));
    EXPECT_EQ(ReadBytes(Dir() / "save.db.damaged-wal"), "journal of the damaged file");
    // SQLite rebuilds the shared-memory index from the log whenever it opens a file, and an
    // empty journal has no page: neither is data, neither is left about.
    EXPECT_FALSE(fs::exists(Dir() / "save.db.damaged-shm"));
    EXPECT_FALSE(fs::exists(Dir() / "save.db.damaged-journal"));
    EXPECT_FALSE(fs::exists(journal));
    // The fresh store's own log, if any, is not the old one.
    EXPECT_NE(ReadBytes(wal), "journal of the damaged file");
}

TEST_F(KvStoreOpenTest, ASoundSaveHasNoDamagedCopy) {
    ASSERT_NE(KvStore::Open(File()), nullptr);
    std::unique_ptr<KvStore> store = KvStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->damagedCopy().empty());
}

struct UnusableCase {
    std::string name;
    // Prepares the folder and gives the store file to open.
    std::function<fs::path(const fs::path& dir)> place;
};

void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

fs::path FolderIsAFile(const fs::path& dir) {
    WriteBytes(dir / "data", "a file, not a folder");
    return dir / "data" / "save.db";
}

fs::path FileIsAFolder(const fs::path& dir) {
    fs::create_directory(dir / "save.db");
    return dir / "save.db";
}

fs::path ReadOnlyFolder(const fs::path& dir) {
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    return dir / "locked" / "save.db";
}

class KvStoreUnusableTest : public StoreTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(KvStoreUnusableTest, GivesNoStoreAndAnErrorLine) {
    if (GetParam().name == "ReadOnlyFolder" && geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    const fs::path file = GetParam().place(Dir());

    LogCapture log;
    EXPECT_EQ(KvStore::Open(file), nullptr);
    EXPECT_EQ(CountLines(log, LogLevel::Error), 1);
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains(file.parent_path().string()));
    // Nothing was taken for damage and moved.
    fs::path aside = file;
    aside += ".damaged";
    EXPECT_FALSE(fs::exists(aside));
}

INSTANTIATE_TEST_SUITE_P(Places, KvStoreUnusableTest,
                         ::testing::Values(UnusableCase{"FolderIsAFile", FolderIsAFile},
                                           UnusableCase{"FileIsAFolder", FileIsAFolder},
                                           UnusableCase{"ReadOnlyFolder", ReadOnlyFolder}),
                         [](const ::testing::TestParamInfo<UnusableCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace pomki
