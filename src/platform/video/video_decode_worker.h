#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/render/image.h"
#include "platform/video/movie_decoder.h"

namespace pomki {

// What opening a movie gave: its header and its soundtrack as a clip (null without sound), or
// why it cannot be played.
struct PreparedMovie {
    bool ok = false;
    std::string error;
    MovieInfo info;
    ClipPtr sound;
};

// One decoded picture and the second of the movie it is shown at.
struct DecodedPicture {
    Image image;
    double seconds = 0;
};

// The video player's worker thread: opens a movie, decodes its soundtrack whole, then keeps
// kFramesAhead pictures decoded ahead of the one shown. The main thread asks for the opening's
// outcome and for the picture due at a time; with `wait` it blocks until the worker has what
// that answer needs (headless playback: the same pictures at the same frames whatever the
// machine), without it answers with what is there (a window: playback never holds a frame).
//
// Opening another movie or closing drops everything of the one before; answers meant for it
// are never given out. The worker is stopped and joined by the destructor.
class VideoDecodeWorker {
  public:
    static constexpr int kFramesAhead = 4;

    VideoDecodeWorker();
    ~VideoDecodeWorker();
    VideoDecodeWorker(const VideoDecodeWorker&) = delete;
    VideoDecodeWorker& operator=(const VideoDecodeWorker&) = delete;

    void Open(std::filesystem::path file);
    void Close();

    // The opening's outcome, once; nothing while it is still being worked on (without `wait`)
    // or when nothing is open.
    std::optional<PreparedMovie> TakePrepared(bool wait);
    // The newest picture at or before `seconds` that was not handed out yet (nothing when the
    // picture shown is still the one due). Pictures before it are skipped.
    std::optional<DecodedPicture> TakeDue(double seconds, bool wait);
    // Every picture of the open movie has been handed out (or it broke off: `error` says why).
    bool Finished(std::string* error);

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;     // the worker: a request, or room for a picture
    std::condition_variable settled_;  // the game: an outcome or a picture arrived
    // Grows with every Open and Close; written under the mutex, read without it by the worker
    // while it reads a soundtrack, so that a movie let go stops being read at once.
    std::atomic<uint64_t> generation_{0};
    bool requested_ = false;      // an Open or Close the worker has not taken yet
    std::filesystem::path file_;  // of the latest Open; empty after Close
    bool opening_ = false;        // the latest Open is being worked on
    std::optional<PreparedMovie> prepared_;
    std::deque<DecodedPicture> pictures_;
    bool ended_ = false;  // no more pictures will come for the current movie
    std::string error_;
    std::atomic<bool> quit_{false};
    std::thread worker_;
};

}  // namespace pomki
