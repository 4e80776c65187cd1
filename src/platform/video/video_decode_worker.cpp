/*
 * Runs movie decoding on a thread of its own and hands the results to the game through fields
 * guarded by `mutex_`. Open and Close replace the request and raise `generation_`; Work takes the
 * latest request, publishes its outcome in `prepared_`, then keeps `pictures_` filled while
 * TakeDue empties it. Slow work is done with the mutex released, so after each such stretch Work
 * compares generations and throws away results of a movie that was let go.
 */
#include "platform/video/video_decode_worker.h"

extern "C" {
#include <libavutil/log.h>
}

#include <memory>
#include <utility>
#include <vector>

namespace pomki {
namespace {

// Seconds of slack when comparing a picture's time with the clock: a picture stamped a hair
// after a frame boundary still belongs to that frame.
constexpr double kTimeSlack = 1e-6;

}  // namespace

VideoDecodeWorker::VideoDecodeWorker() {
    // This level holds for the whole process, not just for this worker.
    av_log_set_level(AV_LOG_ERROR);  // a damaged movie is reported by the player, once
    worker_ = std::thread([this] { Work(); });
}

VideoDecodeWorker::~VideoDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex although it is atomic: otherwise the worker could test its
        // condition, miss the change and sleep through the notification.
        quit_ = true;
    }
    wake_.notify_all();
    // Waits out the step in progress; a soundtrack being read stops at its next frame because
    // `letGo` sees `quit_`.
    worker_.join();
}

void VideoDecodeWorker::Open(std::filesystem::path file) {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        // There is one request slot, not a queue: a second Open before the worker wakes simply
        // replaces the first.
        requested_ = true;
        file_ = std::move(file);
        opening_ = true;
        prepared_.reset();
        pictures_.clear();
        ended_ = false;
        error_.clear();
    }
    wake_.notify_all();
}

void VideoDecodeWorker::Close() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        requested_ = true;
        file_.clear();
        opening_ = false;
        prepared_.reset();
        pictures_.clear();
        // With no movie there is nothing to wait for: this lets a waiting TakeDue return at once,
        // as the cleared `opening_` does for TakePrepared.
        ended_ = true;
        error_.clear();
    }
    wake_.notify_all();
}

std::optional<PreparedMovie> VideoDecodeWorker::TakePrepared(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) settled_.wait(lock, [&] { return !opening_ || prepared_.has_value(); });
    std::optional<PreparedMovie> out = std::move(prepared_);
    // Moving out of an optional leaves it engaged, so without the reset the emptied outcome would
    // be given out again.
    prepared_.reset();
    if (out) opening_ = false;
    return out;
}

std::optional<DecodedPicture> VideoDecodeWorker::TakeDue(double seconds, bool wait) {
    std::unique_lock lock(mutex_);
    std::optional<DecodedPicture> due;
    for (;;) {
        bool took = false;
        // With pictures at 0.00, 0.04, 0.08 and 0.12 queued, asking for 0.09 drops the first two,
        // returns 0.08 and leaves 0.12.
        while (!pictures_.empty() && pictures_.front().seconds <= seconds + kTimeSlack) {
            due = std::move(pictures_.front());
            pictures_.pop_front();
            took = true;
        }
        // Must come before the wait below: a worker idle on a full queue would otherwise never
        // decode the later picture this call waits for.
        if (took) wake_.notify_all();
        // The picture due is known once a later one is queued or the movie has no more.
        if (!wait || !pictures_.empty() || ended_) break;
        settled_.wait(lock);
    }
    return due;
}

bool VideoDecodeWorker::Finished(std::string* error) {
    std::lock_guard lock(mutex_);
    if (error) *error = error_;
    // An ended movie may still have pictures queued, so both conditions count; `error` is filled
    // in either way.
    return ended_ && pictures_.empty();
}

void VideoDecodeWorker::Work() {
    std::unique_ptr<MovieDecoder> decoder;  // the worker's own: never touched by the game
    uint64_t current = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            return quit_ || requested_ ||
                   (decoder && static_cast<int>(pictures_.size()) < kFramesAhead);
        });
        if (quit_) break;
        // A request goes before decoding, so no time is spent on a movie already replaced.
        if (requested_) {
            requested_ = false;
            decoder.reset();
            current = generation_;
            if (file_.empty()) continue;
            // Copied because Open may overwrite `file_` once the mutex is released.
            const std::filesystem::path file = file_;
            lock.unlock();
            PreparedMovie outcome;
            std::unique_ptr<MovieDecoder> opened = MovieDecoder::Open(file, &outcome.error);
            if (opened) {
                outcome.info = opened->info();
                std::vector<float> stereo;
                int rate = 0;
                // Runs without the mutex, which is why both fields it reads are atomic.
                auto letGo = [this, current] { return quit_ || generation_ != current; };
                if (!MovieDecoder::ReadSound(file, stereo, rate, &outcome.error, letGo)) {
                    // A movie whose sound does not decode is refused whole, even if its pictures
                    // would.
                    opened.reset();
                } else {
                    outcome.ok = true;
                    if (!stereo.empty())
                        outcome.sound = std::make_shared<const AudioClip>(
                            file.filename().string(), rate, 2, std::move(stereo));
                }
            }
            lock.lock();
            if (current != generation_) continue;  // superseded while opening
            if (outcome.ok) {
                decoder = std::move(opened);
            } else {
                // No picture will follow a failed opening, so callers waiting in TakeDue must be
                // let go too.
                ended_ = true;
                error_ = outcome.error;
            }
            prepared_ = std::move(outcome);
            settled_.notify_all();
            continue;
        }
        // Room for another picture of the current movie.
        lock.unlock();
        DecodedPicture picture;
        std::string why;
        // `decoder` is local to this thread, so decoding needs no lock and the game can take
        // pictures meanwhile.
        bool got = decoder->NextFrame(picture.image, picture.seconds, &why);
        lock.lock();
        if (current != generation_) continue;  // the request is taken at the top
        if (got) {
            // Cannot exceed kFramesAhead: there was room before the unlock, and only this thread
            // adds pictures.
            pictures_.push_back(std::move(picture));
        } else {
            decoder.reset();
            ended_ = true;
            // Empty at the normal end, so Finished can tell that from a broken file.
            error_ = why;
        }
        settled_.notify_all();
    }
}

}  // namespace pomki
