// Opening the store: from a file on disk to a healthy connection, moving a
// damaged file aside rather than losing the game to it.
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/damaged_file.h"
#include "platform/store/kv_statements.h"
#include "platform/store/kv_store.h"

namespace pomki {
namespace fs = std::filesystem;
namespace {

// Damaged needs proof that the bytes are bad (SQLite says corrupt or not a
// database). Anything else, a lock, a full disk, a read-only folder, is a
// failure: moving a good save aside over a passing problem would lose progress.
enum class Health { Good, Damaged, Failed };

Health HealthOf(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Health::Damaged : Health::Failed;
}

struct Connection {
    Health health = Health::Failed;
    bool wal = false;  // the store keeps a write-ahead log
    std::string reason;
    sqlite3* db = nullptr;
    std::unique_ptr<KvStatements> statements;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    void Close() {
        statements.reset();
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    // Records why, with SQLite's message, and closes.
    void Fail(Health why, std::string what) {
        health = why;
        reason = std::move(what) + ": " + sqlite3_errmsg(db);
        Close();
    }
};

// Runs a statement to its end; the first column of each row goes to `rows`.
int Run(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    SqliteStatement statement;
    int rc = statement.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        if (rows) rows->emplace_back(statement.ColumnBytes(0));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Connect(const fs::path& file, Connection& c) {
    int rc =
        sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        c.Fail(Health::Failed, "cannot open it");
        return;
    }
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        c.Fail(Health::Failed, "it can only be read");
        return;
    }
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(c.db, 2000);
    // Until the file passes its check, closing must not fold its write-ahead
    // log into it (and delete the log): a damaged file goes aside as found.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Check before anything writes to the file.
    std::vector<std::string> problems;
    rc = Run(c.db, "PRAGMA quick_check", &problems);
    if (rc != SQLITE_OK) {
        c.Fail(HealthOf(rc), "checking it failed");
        return;
    }
    if (problems != std::vector<std::string>{"ok"}) {
        c.health = Health::Damaged;
        c.reason = problems.empty() ? "the check reported nothing" : problems.front();
        c.Close();
        return;
    }

    // Durability: a write-ahead log with synchronous=NORMAL. Each commit appends
    // to the log and returns without a sync: a write that returned survives the
    // game being killed (the bytes are the system's), and after a crash or a
    // power cut each commit in the log is checksummed and either replayed whole
    // or ignored, so the store is never seen half written. A power cut may lose
    // the last commits before the log was synced; the log is synced whenever it
    // is folded back into the file (WalCheckpointer, on a worker). Without a
    // log, synchronous=FULL: a rollback journal needs its syncs to stay whole.
    std::vector<std::string> mode;
    rc = Run(c.db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        c.Fail(HealthOf(rc), "setting its journal failed");
        return;
    }
    c.wal = mode == std::vector<std::string>{"wal"};
    if (!c.wal) {
        // Still durable with the rollback journal and FULL; only slower.
        Log::Warning("store: " + file.string() + " keeps a rollback journal (" +
                     (mode.empty() ? std::string("?") : mode.front()) + "), not a write-ahead log");
    }
    rc = Run(c.db, c.wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr);
    if (rc != SQLITE_OK) {
        c.Fail(HealthOf(rc), "setting its sync mode failed");
        return;
    }

    rc = KvStatements::CreateSchema(c.db);
    if (rc != SQLITE_OK) {
        c.Fail(HealthOf(rc), "creating its table failed");
        return;
    }
    c.statements = std::make_unique<KvStatements>();
    rc = c.statements->Prepare(c.db);
    if (rc != SQLITE_OK) {
        // The schema reads, but its table is not laid out as this game wrote it.
        c.Fail(rc == SQLITE_ERROR ? Health::Damaged : HealthOf(rc), "its table is unreadable");
        return;
    }
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    c.health = Health::Good;
}

// A zero-length file is a store cut off before its first page (or truncated
// since): SQLite would quietly read it as a fresh empty store. Unless a log
// beside it still holds its pages.
bool IsEmptyFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)) || fs::file_size(file, ec) != 0 || ec)
        return false;
    fs::path wal = file;
    wal += "-wal";
    return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

// "file:" address of a path for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (char ch : fs::absolute(file).string()) {
        if (ch == '%' || ch == '?' || ch == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(ch) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(ch) & 0xf];
        } else {
            uri += ch;
        }
    }
    return uri + query;
}

// Copies the store at `file` into `db` without writing to it: read-only first
// (which reads its log too), then as immutable, for a folder where not even
// SQLite's shared-memory file can be made.
bool CopyInto(const fs::path& file, sqlite3* db) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* source = nullptr;
        int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &source,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_backup* copy = sqlite3_backup_init(db, "main", source, "main");
            if (copy) {
                rc = sqlite3_backup_step(copy, -1);
                sqlite3_backup_finish(copy);
            }
            if (copy && rc == SQLITE_DONE) {
                sqlite3_close(source);
                return true;
            }
        }
        sqlite3_close(source);
    }
    return false;
}

// A connection to a new in-memory database with the store's table, or nullptr.
sqlite3* OpenMemory(std::unique_ptr<KvStatements>& statements, const fs::path& copyFrom,
                    bool* copied) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    *copied = !copyFrom.empty() && CopyInto(copyFrom, db);
    statements = std::make_unique<KvStatements>();
    if (KvStatements::CreateSchema(db) == SQLITE_OK && statements->Prepare(db) == SQLITE_OK)
        return db;
    statements.reset();
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

std::unique_ptr<KvStore> KvStore::OpenScratch(const fs::path& readFrom) {
    std::unique_ptr<KvStatements> statements;
    bool copied = false;
    sqlite3* db = OpenMemory(statements, readFrom, &copied);
    if (!db && copied) {
        // What was copied is not a store of this game: start empty instead.
        Log::Warning("store: " + readFrom.string() + " does not read as this game's save");
        db = OpenMemory(statements, {}, &copied);
    }
    if (!db) {
        Log::Error("store: not even a store in memory can be made; nothing is kept this run");
        return std::unique_ptr<KvStore>(new KvStore({}, nullptr, nullptr));
    }
    if (copied) Log::Info("store: read the save in " + readFrom.string() + " for this run");
    return std::unique_ptr<KvStore>(new KvStore({}, db, std::move(statements)));
}

std::unique_ptr<KvStore> KvStore::Open(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("store: cannot create the folder " + file.parent_path().string() + ": " +
                   ec.message());
        return nullptr;
    }

    Connection c;
    if (IsEmptyFile(file)) {
        c.health = Health::Damaged;
        c.reason = "the file is empty";
    } else {
        Connect(file, c);
    }
    std::optional<fs::path> movedTo;
    if (c.health == Health::Damaged) {
        std::string error;
        movedTo = MoveDamagedAside(file, &error);
        if (!movedTo) {
            Log::Error("store: " + file.string() + " is damaged (" + c.reason + ") and " + error);
            return nullptr;
        }
        Log::Warning("store: " + file.string() + " is damaged (" + c.reason + "); moved it to " +
                     movedTo->string() + " and started a fresh store");
        Connect(file, c);
    }
    if (c.health != Health::Good) {
        Log::Error("store: cannot use " + file.string() + ": " + c.reason);
        return nullptr;
    }
    sqlite3* db = std::exchange(c.db, nullptr);
    std::unique_ptr<KvStore> store(new KvStore(file, db, std::move(c.statements)));
    if (movedTo) store->damagedCopy_ = *movedTo;
    if (c.wal) store->CheckpointInBackground();
    return store;
}

}  // namespace pomki
