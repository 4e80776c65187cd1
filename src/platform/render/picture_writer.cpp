/*
 * Passes pictures from the caller to one worker through a queue, and the results back through a
 * list, both under one mutex. Run takes jobs from the front, so ids finish in ascending order and
 * the single number doneUpTo_ is enough to wait on.
 */
#include "platform/render/picture_writer.h"

#include <utility>

namespace pomki {

PictureWriter::~PictureWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Not joinable when no picture was ever written, as Write starts the thread.
    if (worker_.joinable()) worker_.join();
}

uint64_t PictureWriter::Write(Image image, std::filesystem::path file) {
    uint64_t id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        jobs_.push_back({id, std::move(image), std::move(file)});
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
    return id;
}

std::vector<PictureWriter::Written> PictureWriter::TakeWritten() {
    std::lock_guard lock(mutex_);
    std::vector<Written> out;
    out.swap(written_);
    // Results arrive in id order, so the last one stands for those before it.
    if (!out.empty()) taken_ = out.back().id;
    return out;
}

void PictureWriter::WaitFor(uint64_t id) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return doneUpTo_ >= id; });
}

void PictureWriter::WaitForAll() {
    std::unique_lock lock(mutex_);
    // With nothing written yet this is 0, which doneUpTo_ already meets.
    const uint64_t last = nextId_ - 1;
    finished_.wait(lock, [&] { return doneUpTo_ >= last; });
}

bool PictureWriter::busy() const {
    std::lock_guard lock(mutex_);
    return taken_ + 1 < nextId_;
}

void PictureWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stops only once the queue is empty: what was handed over is written.
        wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while encoding, so Write and TakeWritten do not wait for it.
        lock.unlock();
        Written done{job.id, false, {}};
        done.saved = job.image.WritePng(job.file, &done.error);
        lock.lock();
        // Stored before the waiters are told, so TakeWritten has the result once WaitFor returns.
        written_.push_back(std::move(done));
        doneUpTo_ = job.id;
        finished_.notify_all();
    }
}

}  // namespace pomki
