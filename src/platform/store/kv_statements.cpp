#include "platform/store/kv_statements.h"

namespace pomki {

int KvStatements::CreateSchema(sqlite3* db) {
    // No CHECK on kind: a kind from a newer game must read as absent here, not
    // make the whole store unreadable.
    return sqlite3_exec(db,
                        "CREATE TABLE IF NOT EXISTS entries ("
                        " key BLOB NOT NULL PRIMARY KEY,"
                        " kind INTEGER NOT NULL,"
                        " value NOT NULL"
                        ") WITHOUT ROWID",
                        nullptr, nullptr, nullptr);
}

int KvStatements::Prepare(sqlite3* db) {
    struct Text {
        SqliteStatement* statement;
        const char* sql;
    };
    const Text texts[] = {
        {&put, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&find, "SELECT key, kind, value FROM entries WHERE key = ?1"},
        {&has, "SELECT 1 FROM entries WHERE key = ?1"},
        {&remove, "DELETE FROM entries WHERE key = ?1"},
        {&removeAll, "DELETE FROM entries"},
        {&all, "SELECT key, kind, value FROM entries ORDER BY key"},
    };
    for (const Text& text : texts) {
        int rc = text.statement->Prepare(db, text.sql);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace pomki
