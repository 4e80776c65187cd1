#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <chrono>

namespace pomki {

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : file_(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void WalCheckpointer::Committed(int pages) {
    if (pages < kPages) return;
    {
        std::lock_guard lock(mutex_);
        if (requested_ || stopping_) return;
        requested_ = true;
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

int WalCheckpointer::checkpoints() const {
    std::lock_guard lock(mutex_);
    return checkpoints_;
}

bool WalCheckpointer::FoldLog(sqlite3* db) {
    // A passive checkpoint copies only what no reader still needs and may find the log busy;
    // a busy moment passes, so it tries again a few times before leaving the rest to a later
    // request (or the store's close).
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int logged = 0;
        int copied = 0;
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) ==
                SQLITE_OK &&
            copied >= logged)
            return true;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    // Never creates the file: the store made it, and a file gone since is not ours to remake.
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    // A connection finds the file's log only once it has read the file.
    if (db && sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
                  SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        lock.unlock();
        const bool folded = db && FoldLog(db);
        lock.lock();
        requested_ = false;
        if (folded) ++checkpoints_;
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace pomki
