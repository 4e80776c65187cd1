#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/image.h"

namespace pomki {

// Writes pictures as PNG files on a worker thread of its own, so a frame that takes a
// screenshot does not wait for the encoding and the syncs of the file (tens of milliseconds).
//
// Pictures are written in the order they are handed over, each through the atomic writer
// (image.h): a reader sees the old file or the whole new one. Each is known by the number Write
// gives; TakeWritten hands back the ones finished since the last call, with the reason of a
// failure as text for the main thread to log (the worker never logs). The worker starts with the
// first picture; the destructor writes everything still queued before it stops, so a picture
// asked for just before the game quits is still kept. Main thread only, apart from the worker.
class PictureWriter {
  public:
    struct Written {
        uint64_t id;
        bool saved;
        std::string error;  // why not, when not saved
    };

    PictureWriter() = default;
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Queues `image` for `file`; returns its number (from 1, in order).
    uint64_t Write(Image image, std::filesystem::path file);
    // The pictures finished since the last call, in the order they were written.
    std::vector<Written> TakeWritten();
    // Waits until picture `id` (and every one before it) is finished.
    void WaitFor(uint64_t id);
    // Waits until every picture handed over is finished.
    void WaitForAll();
    // Pictures handed over and not yet taken back by TakeWritten.
    bool busy() const;

  private:
    struct Job {
        uint64_t id;
        Image image;
        std::filesystem::path file;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the worker: a job or the stop
    std::condition_variable finished_;  // WaitFor: a job done
    std::deque<Job> jobs_;
    std::vector<Written> written_;
    uint64_t nextId_ = 1;
    uint64_t doneUpTo_ = 0;  // every id up to this one is finished
    uint64_t taken_ = 0;     // every id up to this one went out through TakeWritten
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pomki
