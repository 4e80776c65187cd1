#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pomki {

// The ad layer's own thread, on which every ad event reaches the game, as a phone SDK's
// callbacks do. The main thread posts deliveries and, at the start of each frame, waits until
// the ones it posted have run (Drain), so that a run is the same however the threads are
// scheduled. Stops and joins in its destructor.
class AdThread {
  public:
    AdThread();
    ~AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;

    void Post(std::function<void()> task);
    // Returns once every task posted so far has run.
    void Drain();
    std::thread::id id() const { return thread_.get_id(); }

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;  // a task is being run
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest exists
};

}  // namespace pomki
