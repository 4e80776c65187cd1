#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace pomki {

// One prepared SQLite statement, kept for the life of its connection and reused
// by every call. Values are bound as parameters, never spliced into SQL text.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // SQLITE_OK or SQLite's error code (its message is sqlite3_errmsg(db)).
    int Prepare(sqlite3* db, std::string_view sql);

    // Bytes are bound as a blob, an empty one too (never as NULL).
    int BindBytes(int index, std::string_view bytes);
    int BindInt(int index, int64_t value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();

    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    // Valid until the next Step or Reset.
    std::string_view ColumnBytes(int column) const;

    // Ready for the next call: resets the statement and clears its bindings.
    void Reset();

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when a call leaves, however it leaves.
class StatementUse {
  public:
    explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    SqliteStatement* operator->() const { return &statement_; }

  private:
    SqliteStatement& statement_;
};

}  // namespace pomki
