#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace pomki {

// Folds the store's write-ahead log back into its file on a worker thread, so no frame waits
// for the syncs that a checkpoint takes.
//
// A commit under synchronous=NORMAL only appends to the log; the log is synced when it is
// folded back. SQLite would do that inside the commit that crosses its size limit (the main
// thread, a frame). Here the store's connection checkpoints never on its own; after each commit
// it tells this worker how long the log has grown, and past kPages the worker runs a passive
// checkpoint on a connection of its own: it takes no lock a writer waits for and copies only
// what no reader still needs, so the main thread's reads and writes go on meanwhile. What the
// worker leaves is folded by a later request, or when the store closes.
//
// The worker starts with the first request. It never logs (the log is the main thread's); a
// checkpoint that fails leaves the log as it was, which costs disk space, never data.
class WalCheckpointer {
  public:
    static constexpr int kPages = 256;  // 1 MB of log at SQLite's default page size

    explicit WalCheckpointer(std::filesystem::path file);
    ~WalCheckpointer();  // waits for a checkpoint under way, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // The log holds `pages` pages after a commit (the store's commit hook).
    void Committed(int pages);
    // Checkpoints so far that folded the whole log back into the file (for tests).
    int checkpoints() const;

  private:
    static constexpr int kAttempts = 50;  // 10 ms apart
    void Run();
    bool FoldLog(sqlite3* db);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    int checkpoints_ = 0;
    std::thread worker_;
};

}  // namespace pomki
