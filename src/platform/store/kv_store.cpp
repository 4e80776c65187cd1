/*
 * Keeps typed entries in one SQLite table. The setters all end in Put, which writes one row; the
 * typed getters go through Find, which decodes the row, and then compare its kind with the one
 * asked for. Failures are logged and come back as false, nothing or a default. Without a
 * connection reads find nothing and writes fail. Groups nest by a depth count: only the outermost
 * one begins and ends the transaction, and one failed write in it dooms the whole group.
 */
#include "platform/store/kv_store.h"

#include <limits>
#include <utility>

#include "platform/log/log.h"
#include "platform/store/kv_encoding.h"
#include "platform/store/kv_statements.h"
#include "platform/store/wal_checkpointer.h"

namespace pomki {
namespace {

// For log lines only: quotes inside the key are not escaped.
std::string Quoted(std::string_view key) {
    std::string quoted(1, '\'');
    quoted.append(key);
    quoted += '\'';
    return quoted;
}

// Why a call failed: SQLite's message, or that this run has no store at all.
std::string Reason(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "there is no store this run";
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Reads column 2 of a row as `kind` into `out`; false when the stored bytes
// are not a value of that kind.
bool ReadValue(const SqliteStatement& row, KvKind kind, KvValue& out) {
    constexpr int kValue = 2;
    // Asked before the value is read, because SQLite converts on reading: a text such as 'abc'
    // would come back as the integer 0.
    const int type = row.ColumnType(kValue);
    switch (kind) {
        case KvKind::Int: {
            if (type != SQLITE_INTEGER) return false;
            int64_t value = row.ColumnInt(kValue);
            // The column holds 64 bits. 2147483648 is refused here, where the cast alone would
            // turn it into -2147483648.
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                return false;
            }
            out = static_cast<int32_t>(value);
            return true;
        }
        case KvKind::Bool: {
            if (type != SQLITE_INTEGER) return false;
            int64_t value = row.ColumnInt(kValue);
            if (value != 0 && value != 1) return false;
            out = value == 1;
            return true;
        }
        case KvKind::Text:
            if (type != SQLITE_BLOB) return false;
            // Copied, since SQLite's column bytes last only until the statement steps on or is
            // reset.
            out.emplace<std::string>(row.ColumnBytes(kValue));
            return true;
        case KvKind::IntArray: {
            if (type != SQLITE_BLOB) return false;
            std::optional<std::vector<int32_t>> values = DecodeIntArray(row.ColumnBytes(kValue));
            if (!values) return false;
            out = std::move(*values);
            return true;
        }
        case KvKind::TextArray: {
            if (type != SQLITE_BLOB) return false;
            std::optional<std::vector<std::string>> values =
                DecodeTextArray(row.ColumnBytes(kValue));
            if (!values) return false;
            out = std::move(*values);
            return true;
        }
    }
    return false;
}

// A row of (key, kind, value) as an entry. An unreadable one is logged and read
// as absent, so one bad entry costs only itself.
std::optional<KvEntry> ReadEntry(const SqliteStatement& row) {
    // The key is read first so that the warning can name it. The kind and the 0 only fill the
    // places until the real ones are known.
    KvEntry entry{std::string(row.ColumnBytes(0)), KvKind::Int, int32_t{0}};
    std::optional<KvKind> kind = KindFromCode(row.ColumnInt(1));
    if (!kind || !ReadValue(row, *kind, entry.value)) {
        Log::Warning("store: the entry " + Quoted(entry.key) +
                     " is unreadable; it reads as absent");
        return std::nullopt;
    }
    entry.kind = *kind;
    return entry;
}

}  // namespace

// Takes over `db`, which the destructor closes. A null `db` is allowed; with a real one
// `statements` must be there too, as the methods test only `db_`.
KvStore::KvStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<KvStatements> statements)
    : file_(std::move(file)), db_(db), statements_(std::move(statements)) {}

KvStore::~KvStore() {
    // A group still open is dropped, not committed. Autocommit being on means that no transaction
    // is left, since SQLite may have ended it after an error.
    if (groupDepth_ > 0 && db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    // The worker's connection goes first: closing the last one folds the log into the file.
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    // The hook is cleared before this because it holds a plain pointer to the worker.
    checkpointer_.reset();
    statements_.reset();  // statements must be finalized before the connection closes
    if (db_ && sqlite3_close(db_) != SQLITE_OK) {
        Log::Error("store: closing " + file_.string() + " failed: " + sqlite3_errmsg(db_));
    }
}

void KvStore::CheckpointInBackground() {
    // The worker is given the path, not this connection, so a store without a path gets none.
    if (!db_ || file_.empty()) return;
    checkpointer_ = std::make_unique<WalCheckpointer>(file_);
    // Replaces SQLite's own automatic checkpoint, which would sync inside a commit.
    sqlite3_wal_hook(
        db_,
        [](void* worker, sqlite3*, const char*, int pages) {
            static_cast<WalCheckpointer*>(worker)->Committed(pages);
            // Any other code would make the committing statement report an error although its
            // commit is done.
            return SQLITE_OK;
        },
        checkpointer_.get());
}

int KvStore::backgroundCheckpoints() const {
    return checkpointer_ ? checkpointer_->checkpoints() : 0;
}

// Writing a key again replaces its row, even with another kind. The first bind that fails skips
// the rest, and a write that worked ends in SQLITE_DONE because it returns no rows. Outside a
// group each call commits on its own.
bool KvStore::Put(std::string_view key, KvKind kind, StoredValue value) {
    if (groupDepth_ > 0 && groupFailed_) return false;  // the group is lost; logged once
    if (!db_) {
        Log::Error("store: writing " + Quoted(key) + " failed: " + Reason(db_));
        return false;
    }
    StatementUse put(statements_->put);
    int rc = put->BindBytes(1, key);
    if (rc == SQLITE_OK) rc = put->BindInt(2, KindCode(kind));
    if (rc == SQLITE_OK) {
        if (auto* number = std::get_if<int64_t>(&value)) {
            rc = put->BindInt(3, *number);
        } else {
            rc = put->BindBytes(3, std::get<std::string_view>(value));
        }
    }
    if (rc == SQLITE_OK) rc = put->Step();
    if (rc == SQLITE_DONE) return true;
    Log::Error("store: writing " + Quoted(key) + " failed: " + sqlite3_errmsg(db_));
    // From here on the group's writes and deletes return false at once, without another log line.
    if (groupDepth_ > 0) groupFailed_ = true;
    return false;
}

bool KvStore::SetInt(std::string_view key, int32_t value) {
    // Widened to 64 bits to match the integer that Put looks for. Bools go the same way as 1 or 0,
    // and the kind code tells the two apart.
    return Put(key, KvKind::Int, int64_t{value});
}

bool KvStore::SetText(std::string_view key, std::string_view value) {
    return Put(key, KvKind::Text, value);
}

bool KvStore::SetBool(std::string_view key, bool value) {
    return Put(key, KvKind::Bool, int64_t{value ? 1 : 0});
}

bool KvStore::SetIntArray(std::string_view key, std::span<const int32_t> values) {
    // Put gets only a view; the encoded string lives until the end of this statement, so until Put
    // has returned.
    return Put(key, KvKind::IntArray, std::string_view(EncodeIntArray(values)));
}

bool KvStore::SetTextArray(std::string_view key, std::span<const std::string> values) {
    return Put(key, KvKind::TextArray, std::string_view(EncodeTextArray(values)));
}

// A missing key is silent, while a failed query and an unreadable row are logged; the caller gets
// nothing in all three cases.
std::optional<KvEntry> KvStore::Find(std::string_view key) const {
    if (!db_) return std::nullopt;
    StatementUse find(statements_->find);
    int rc = find->BindBytes(1, key);
    if (rc == SQLITE_OK) rc = find->Step();
    if (rc == SQLITE_ROW) return ReadEntry(statements_->find);
    if (rc != SQLITE_DONE) {
        Log::Error("store: reading " + Quoted(key) + " failed: " + sqlite3_errmsg(db_));
    }
    return std::nullopt;
}

// Nothing is converted between kinds: a key written by SetText reads as absent here, even if its
// text is "5".
std::optional<int32_t> KvStore::GetInt(std::string_view key) const {
    std::optional<KvEntry> entry = Find(key);
    if (!entry || entry->kind != KvKind::Int) return std::nullopt;
    return std::get<int32_t>(entry->value);
}

std::optional<std::string> KvStore::GetText(std::string_view key) const {
    std::optional<KvEntry> entry = Find(key);
    if (!entry || entry->kind != KvKind::Text) return std::nullopt;
    return std::get<std::string>(std::move(entry->value));
}

bool KvStore::GetBool(std::string_view key, bool defaultValue) const {
    std::optional<KvEntry> entry = Find(key);
    if (!entry || entry->kind != KvKind::Bool) return defaultValue;
    return std::get<bool>(entry->value);
}

// An empty result can also mean a missing key, another kind or a failed read; HasKey tells a
// stored empty array from a missing one.
std::vector<int32_t> KvStore::GetIntArray(std::string_view key) const {
    std::optional<KvEntry> entry = Find(key);
    if (!entry || entry->kind != KvKind::IntArray) return {};
    return std::get<std::vector<int32_t>>(std::move(entry->value));
}

std::vector<std::string> KvStore::GetTextArray(std::string_view key) const {
    std::optional<KvEntry> entry = Find(key);
    if (!entry || entry->kind != KvKind::TextArray) return {};
    return std::get<std::vector<std::string>>(std::move(entry->value));
}

// Looks at the key alone, so it is true even for an entry that Find reports as absent because its
// kind or value is unreadable.
bool KvStore::HasKey(std::string_view key) const {
    if (!db_) return false;
    StatementUse has(statements_->has);
    int rc = has->BindBytes(1, key);
    if (rc == SQLITE_OK) rc = has->Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("store: looking up " + Quoted(key) + " failed: " + sqlite3_errmsg(db_));
    }
    return false;
}

// Deleting a key that is not there succeeds too, as the statement still ends in SQLITE_DONE. A
// real failure dooms an open group just as in Put.
bool KvStore::DeleteKey(std::string_view key) {
    if (groupDepth_ > 0 && groupFailed_) return false;
    std::string reason = Reason(db_);
    if (db_) {
        StatementUse remove(statements_->remove);
        int rc = remove->BindBytes(1, key);
        if (rc == SQLITE_OK) rc = remove->Step();
        if (rc == SQLITE_DONE) return true;
        reason = sqlite3_errmsg(db_);
    }
    Log::Error("store: deleting " + Quoted(key) + " failed: " + reason);
    if (groupDepth_ > 0) groupFailed_ = true;
    return false;
}

bool KvStore::DeleteAll() {
    if (groupDepth_ > 0 && groupFailed_) return false;
    std::string reason = Reason(db_);
    if (db_) {
        StatementUse removeAll(statements_->removeAll);
        if (removeAll->Step() == SQLITE_DONE) return true;
        reason = sqlite3_errmsg(db_);
    }
    Log::Error("store: deleting every entry failed: " + reason);
    if (groupDepth_ > 0) groupFailed_ = true;
    return false;
}

// In key order, leaving out unreadable entries. If SQLite fails midway, the entries read up to
// then are returned and the error is logged.
std::vector<KvEntry> KvStore::Entries() const {
    std::vector<KvEntry> entries;
    if (!db_) return entries;
    StatementUse all(statements_->all);
    int rc;
    while ((rc = all->Step()) == SQLITE_ROW) {
        if (auto entry = ReadEntry(statements_->all)) entries.push_back(std::move(*entry));
    }
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("store: listing the entries failed: ") + sqlite3_errmsg(db_));
    }
    return entries;
}

// Groups: BEGIN IMMEDIATE takes the write lock at once, so a store held by
// another process fails here, before any write of the group is made. After a
// failed statement SQLite may already have rolled the transaction back, which
// is why the rest of a failed group is never run (it would commit on its own).
bool KvStore::BeginGroup() {
    // The depth grows even when the start fails, so each BeginGroup needs its CommitGroup or
    // RollbackGroup, also after false. Two nested begins make it 2; the inner commit brings it to
    // 1 without any SQL, the outer one to 0 and runs COMMIT.
    if (groupDepth_++ > 0) return !groupFailed_;
    groupFailed_ = false;
    if (db_ && Exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK) return true;
    groupFailed_ = true;
    Log::Error("store: starting to save failed: " + Reason(db_));
    return false;
}

bool KvStore::CommitGroup() {
    if (groupDepth_ == 0) return false;
    // True from an inner group only means nothing has failed so far; the outermost commit decides
    // whether its writes are kept.
    if (--groupDepth_ > 0) return !groupFailed_;
    // An unfailed group implies a connection, since BeginGroup marks the group failed without one.
    if (!groupFailed_ && Exec(db_, "COMMIT") == SQLITE_OK) return true;
    // Logged before the rollback, which would replace SQLite's message. If a write failed earlier,
    // that was logged then.
    if (!groupFailed_) Log::Error("store: saving failed: " + Reason(db_));
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail inside
    // it.
    if (db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return false;
}

// Undoing an inner group runs no SQL yet: it marks the whole group failed, and the outermost
// commit then returns false and rolls everything back. Without an open group nothing happens.
void KvStore::RollbackGroup() {
    if (groupDepth_ == 0) return;
    groupFailed_ = true;  // the outer group must not commit half of this one
    if (--groupDepth_ > 0) return;
    if (db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
}

}  // namespace pomki
