/*
 * Wraps one prepared statement in thin calls that hand SQLite's result codes straight back, so the
 * caller checks each bind and step.
 */
#include "platform/store/sqlite_statement.h"

namespace pomki {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

int SqliteStatement::BindBytes(int index, std::string_view bytes) {
    // A null pointer would bind NULL, and an empty array must stay an empty value.
    if (bytes.empty()) return sqlite3_bind_zeroblob(stmt_, index, 0);
    // SQLITE_STATIC makes no copy, so the caller's bytes must stay alive and unchanged until Reset
    // or a new bind.
    return sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

int SqliteStatement::BindInt(int index, int64_t value) {
    return sqlite3_bind_int64(stmt_, index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(stmt_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string_view SqliteStatement::ColumnBytes(int column) const {
    // The pointer is taken before the size, the order SQLite advises, since a type conversion can
    // move the bytes.
    const void* data = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return {static_cast<const char*>(data), static_cast<size_t>(size)};
}

void SqliteStatement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings, so this drops the pointers to the caller's bytes.
    sqlite3_clear_bindings(stmt_);
}

}  // namespace pomki
