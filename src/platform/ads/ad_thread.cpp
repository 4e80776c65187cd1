/*
 * Runs posted tasks one at a time, in order, on a worker thread. Post wakes Run, and Run signals
 * Drain when the queue is empty.
 */
#include "platform/ads/ad_thread.h"

namespace pomki {

AdThread::AdThread() : thread_([this] { Run(); }) {}

AdThread::~AdThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

// Must not be called from a task: running_ would stay true and the wait would never end.
void AdThread::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void AdThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, nothing left to deliver
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        // Runs unlocked, so a task may itself call Post.
        task();
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace pomki
