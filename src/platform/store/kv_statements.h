#pragma once

#include "platform/store/sqlite_statement.h"

namespace pomki {

// The store's one table and the statements over it.
//
// Each entry is one row: the key as a blob (so keys sort in byte order and may
// hold any bytes), a kind code, and the value: an integer for ints and bools, a
// blob for texts and for whole arrays. One row per entry means every write,
// an array's too, is a single-row statement and so atomic on its own.
struct KvStatements {
    SqliteStatement put;     // ?1 key, ?2 kind code, ?3 value
    SqliteStatement find;    // ?1 key -> key, kind, value
    SqliteStatement has;     // ?1 key -> a row when present
    SqliteStatement remove;  // ?1 key
    SqliteStatement removeAll;
    SqliteStatement all;  // -> key, kind, value, in key order

    // Creates the table unless it is there already.
    static int CreateSchema(sqlite3* db);

    // SQLITE_OK, or the first error: a table laid out otherwise fails here.
    int Prepare(sqlite3* db);
};

}  // namespace pomki
