#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace pomki {

struct KvStatements;
class WalCheckpointer;

// What a key holds. A key holds one value of one kind; writing another kind
// under it replaces the old value.
enum class KvKind { Int, Text, Bool, IntArray, TextArray };

using KvValue =
    std::variant<int32_t, std::string, bool, std::vector<int32_t>, std::vector<std::string>>;

// One stored entry, as the state dump lists it.
struct KvEntry {
    std::string key;
    KvKind kind;
    KvValue value;

    bool operator==(const KvEntry&) const = default;
};

// The game's persistent key-value store: progress, hearts, saved movies and the
// sound options live here between runs, in one SQLite database file. Every call
// is one transaction; an array is written whole. A write that returned survives
// the game being killed, and no crash or power cut leaves the store damaged or
// a transaction half applied; a power cut may take back the last writes. No
// write waits for the disk to sync (the write-ahead log is synced on a worker).
// Reading a key that is absent, or that holds another kind, gives the absent
// value. Errors are logged and never thrown: the game keeps running without its
// save. Main thread only.
class KvStore {
  public:
    // Opens or creates the store, creating folders as needed. A damaged file is
    // moved aside to "<file>.damaged" (or "<file>.damaged-N") with its journal
    // files, a warning names both, and a fresh store takes its place. nullptr,
    // with an error line, only when no store can be made at `file` at all.
    // A zero-length file counts as damaged: SQLite would take it for an empty
    // store, and this game never leaves one behind on purpose.
    static std::unique_ptr<KvStore> Open(const std::filesystem::path& file);

    // A store in memory that lasts this run only: what the game plays on when
    // no file can hold its save. It starts as a copy of what `readFrom` holds
    // when that file can still be read (a read-only data folder shows the
    // player's progress), else empty. Never null: when not even memory can be
    // had, every call fails and reads give the absent values.
    static std::unique_ptr<KvStore> OpenScratch(const std::filesystem::path& readFrom);

    ~KvStore();
    KvStore(const KvStore&) = delete;
    KvStore& operator=(const KvStore&) = delete;

    // Each returns true when the value is written; a failure is logged.
    bool SetInt(std::string_view key, int32_t value);
    bool SetText(std::string_view key, std::string_view value);  // any bytes, NULs too
    bool SetBool(std::string_view key, bool value);
    bool SetIntArray(std::string_view key, std::span<const int32_t> values);
    bool SetTextArray(std::string_view key, std::span<const std::string> values);

    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<std::string> GetText(std::string_view key) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    // An absent array reads as empty; HasKey tells an empty array from none.
    std::vector<int32_t> GetIntArray(std::string_view key) const;
    std::vector<std::string> GetTextArray(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);  // true also when the key was absent
    bool DeleteAll();                      // every entry, of any kind

    // Every readable entry, sorted by key in byte order.
    std::vector<KvEntry> Entries() const;

    // The file this store lives in; empty for a scratch store.
    const std::filesystem::path& file() const { return file_; }
    // Where Open moved a damaged save aside before it started this fresh store; empty when
    // the file it opened was sound (or new).
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
    // Checkpoints its worker has run this far (0 for a store without a write-ahead log).
    int backgroundCheckpoints() const;

  private:
    friend class KvTransaction;

    KvStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<KvStatements> statements);
    // Hands the log's folding to a worker (wal_checkpointer.h); the connection stops doing it.
    void CheckpointInBackground();

    // See KvTransaction.
    bool BeginGroup();
    bool CommitGroup();
    void RollbackGroup();

    // Ints and bools are stored as an integer, texts and arrays as bytes.
    using StoredValue = std::variant<int64_t, std::string_view>;
    bool Put(std::string_view key, KvKind kind, StoredValue value);
    std::optional<KvEntry> Find(std::string_view key) const;

    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    sqlite3* db_;
    std::unique_ptr<KvStatements> statements_;
    std::unique_ptr<WalCheckpointer> checkpointer_;  // null without a write-ahead log
    int groupDepth_ = 0;                             // open KvTransactions; the outermost commits
    bool groupFailed_ = false;  // a write or the begin of the open group failed
};

}  // namespace pomki
