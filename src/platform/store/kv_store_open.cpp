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

    // Durability: write-ahead log with synchronous=FULL. Each commit appends to
    // the log and syncs it before the call returns, so a write survives a kill
    // or a power cut. That is one sync per write where a rollback journal needs
    // several, and after a crash each commit in the log is checksummed and
    // either replayed whole or ignored, so a half-written one is never seen.
    std::vector<std::string> mode;
    rc = Run(c.db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        c.Fail(HealthOf(rc), "setting its journal failed");
        return;
    }
    if (mode != std::vector<std::string>{"wal"}) {
        // Still durable with the rollback journal and FULL; only slower.
        Log::Warning("store: " + file.string() + " keeps a rollback journal (" +
                     (mode.empty() ? std::string("?") : mode.front()) + "), not a write-ahead log");
    }
    rc = Run(c.db, "PRAGMA synchronous=FULL", nullptr);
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

}  // namespace

std::unique_ptr<KvStore> KvStore::Open(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("store: cannot create the folder " + file.parent_path().string() + ": " +
                   ec.message());
        return nullptr;
    }

    Connection c;
    Connect(file, c);
    if (c.health == Health::Damaged) {
        std::string error;
        std::optional<fs::path> movedTo = MoveDamagedAside(file, &error);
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
    return std::unique_ptr<KvStore>(new KvStore(file, db, std::move(c.statements)));
}

}  // namespace pomki
