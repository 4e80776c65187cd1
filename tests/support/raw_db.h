#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace pomki::test {

// A second connection to a store's file, for doing what the game never does:
// holding its write lock, storing rows by hand, making writes fail.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open failed");
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }

    // From now on every write of `key` (every write, for an empty key) fails
    // the way a full disk fails it; reads go on.
    void FailWrites(const std::string& key = {}) {
        std::string when = key.empty() ? "" : " WHEN NEW.key = CAST('" + key + "' AS BLOB)";
        Exec("CREATE TRIGGER full_" + std::to_string(triggers_++) + " BEFORE INSERT ON entries" +
             when + " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }

    // Stores a row as the game's table holds it: key, kind code, value.
    void PutRow(const std::string& key, int64_t kind, const std::optional<int64_t>& number,
                const std::string& bytes) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries VALUES (?1, ?2, ?3)", -1, &stmt,
                           nullptr);
        sqlite3_bind_blob(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 2, kind);
        if (number) {
            sqlite3_bind_int64(stmt, 3, *number);
        } else {
            sqlite3_bind_blob(stmt, 3, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
        }
        int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    }

  private:
    sqlite3* db_ = nullptr;
    int triggers_ = 0;
};

}  // namespace pomki::test
