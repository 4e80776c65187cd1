#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/system.h"
#include "platform/recorder/mp4_encoder.h"
#include "platform/recorder/recorded_attempt.h"

namespace pomki {

class World;

// The gameplay recorder: from StartRecording to StopRecording it takes every frame the game
// draws (after the render system, before the frame is shown) and the mixer's sound, and a
// worker thread of its own encodes them into an MP4 below "sessions" in the temporary-cache
// folder (Mp4Encoder; the file appears under its name only when complete). The stop is
// reported through RecordingStoppedEvent on the main thread at the start of a later frame.
//
// Headless it runs by game time: every drawn frame is one video frame (none is dropped; the
// game waits for the worker when it falls behind), and results are delivered at the start of
// the frame after the work was asked for, waiting for the worker if need be, so a run gives
// the same events in the same frames every time. With a window a frame the worker has no room
// for is dropped instead and counted. Recording reads pixels and sound; it changes nothing
// the game sees.
//
// Files: a movie that nobody saves when its stop is delivered is removed at once; whatever a
// run leaves in "sessions" is removed when the next recorder starts. Worker errors (a failed
// encode, a full disk) come back to the main thread and are logged there.
class RecorderSystem : public System {
  public:
    RecorderSystem(World& world, bool headless, Mp4Settings settings = {});
    ~RecorderSystem() override;
    RecorderSystem(const RecorderSystem&) = delete;
    RecorderSystem& operator=(const RecorderSystem&) = delete;

    // The running world's recorder, or null when this run records nothing.
    static RecorderSystem* current();

    // Something is drawn, the encoder exists, and no recording is running.
    bool IsReadyForRecording() const;
    // The new recording's id (counting from 1), or 0 when not ready (logged).
    int64_t StartRecording();
    bool IsRecording() const { return recording_ != 0; }
    int64_t recordingId() const { return recording_; }
    void StopRecording();

    // `attempt`'s movie copied to `target` (through the atomic writer) on the worker, then
    // removed from the cache; `done(ok, error)` runs on the main thread at the start of a later
    // frame. Claiming the movie inside the stopped event keeps it from being removed at once.
    using SaveDone = std::function<void(bool ok, const std::string& error)>;
    void SaveRecording(const RecordedAttempt& attempt, std::filesystem::path target, SaveDone done);

    std::filesystem::path sessionsFolder() const;
    int64_t droppedFrames() const { return dropped_; }
    int queuedFrames();  // frames waiting for the worker
    // A stopped movie is still being finished or copied, or its result not yet delivered.
    bool finishing();

    void BeginFrame() override;
    void Render() override;
    // An attempt ends with its scene: a load stops the recording running.
    void SceneUnloading() override { StopRecording(); }

  private:
    struct Job {
        enum Kind { Begin, Video, Audio, End, Copy, Quit };
        Job() = default;
        explicit Job(Kind k) : kind(k) {}
        Kind kind = Quit;
        int64_t id = 0;
        std::filesystem::path file;    // Begin, End: the session movie; Copy: the source
        std::filesystem::path target;  // Copy
        std::vector<uint8_t> pixels;   // Video (RGBA rows)
        int width = 0, height = 0;
        int64_t pts = 0;
        std::vector<float> sound;  // Audio
        SaveDone done;             // Copy
    };
    struct Result {
        enum Kind { Stopped, Saved };
        explicit Result(Kind k) : kind(k) {}
        Kind kind;
        RecordedAttempt attempt;
        bool ok = false;
        std::string error;
        SaveDone done;
    };

    void Push(Job job);
    void Work();
    void SubmitSound();
    void Deliver(Result& result);

    World& world_;
    const bool headless_;
    const Mp4Settings settings_;
    const std::filesystem::path sessions_;
    bool encoderAvailable_ = false;
    int64_t recording_ = 0;
    int64_t lastId_ = 0;
    double startTime_ = 0;
    int64_t dropped_ = 0;
    int64_t droppedLogged_ = 0;
    std::vector<float> soundScratch_;
    std::set<int64_t> claimed_;  // main thread: stops saved by a stopped-event handler

    std::mutex mutex_;
    std::condition_variable wake_;     // the worker: a job is queued
    std::condition_variable settled_;  // the game: a result is posted or a frame left the queue
    std::deque<Job> jobs_;
    int queuedFrames_ = 0;
    int unfinished_ = 0;  // End and Copy jobs whose results are not posted yet
    std::vector<Result> results_;
    std::thread worker_;
};

}  // namespace pomki
