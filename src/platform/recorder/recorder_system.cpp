/*
 * Turns drawn frames and mixed sound into jobs for one worker thread, which encodes them, finishes
 * or copies movies, and posts results for the main thread to deliver. Jobs leave a single queue in
 * the order they were pushed, so a recording's Begin comes before its frames and sound, and its
 * End after them. mutex_ guards both queues and their two counters; the recording id, claims and
 * drop counts belong to the game's side alone. A stop travels from StopRecording through Work to
 * BeginFrame, where Deliver raises the event and then decides whether the movie stays.
 */
#include "platform/recorder/recorder_system.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include <cmath>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/audio/audio_mixer.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/engine_audio/audio_system.h"
#include "platform/files/atomic_file.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// Frames waiting for the worker: half a second at 60 frames per second (about 28 MB).
constexpr int kMaxQueuedFrames = 30;

// Null when the world has no audio system; a recording then simply gets no sound jobs.
AudioMixer* MixerOf(World& world) {
    AudioSystem* audio = world.GetSystem<AudioSystem>();
    return audio ? &audio->mixer() : nullptr;
}

// Leftovers of an earlier run: movies nobody saved, temporary files of a run that died.
void ClearSessions(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() == ".mp4" || IsAtomicFileTemporary(p)) std::filesystem::remove(p, ec);
    }
}

}  // namespace

RecorderSystem::RecorderSystem(World& world, bool headless, Mp4Settings settings)
    : world_(world),
      headless_(headless),
      settings_(settings),
      sessions_(world.settings().cacheDir / "sessions") {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are not the game's log
    encoderAvailable_ = avcodec_find_encoder_by_name("libx264") != nullptr;
    if (!encoderAvailable_)
        Log::Error("recorder: FFmpeg has no libx264 encoder; nothing is recorded");
    ClearSessions(sessionsFolder());
    // Started after the folder is cleared, so the worker cannot be writing a movie there while
    // leftovers are removed.
    worker_ = std::thread([this] { Work(); });
}

// The world may be gone already (the runner closes it before its systems): only the worker
// and the files are touched here.
RecorderSystem::~RecorderSystem() {
    // Quit queues behind everything already asked for, so pending stops and copies are still
    // carried out before the join returns. A recording without its End is abandoned.
    Push(Job(Job::Quit));
    worker_.join();
    // Movies finished but never delivered go with the run.
    ClearSessions(sessionsFolder());
}

RecorderSystem* RecorderSystem::current() {
    World* world = World::current();
    return world ? world->GetSystem<RecorderSystem>() : nullptr;
}

std::filesystem::path RecorderSystem::sessionsFolder() const {
    return sessions_;
}

bool RecorderSystem::IsReadyForRecording() const {
    // An empty cacheDir would make sessions_ a relative path, so it rules recording out.
    return encoderAvailable_ && recording_ == 0 && RenderSystem::Of(&world_) != nullptr &&
           !world_.settings().cacheDir.empty();
}

int64_t RecorderSystem::StartRecording() {
    if (!IsReadyForRecording()) {
        Log::Warning("recorder: not ready, this attempt is not recorded");
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(sessionsFolder(), ec);
    if (ec) {
        Log::Error("recorder: cannot make " + sessionsFolder().string() + ": " + ec.message());
        return 0;
    }
    // Counted only after the folder exists, so a failed start uses up no id. The first is 1, which
    // leaves 0 to mean that nothing is recording.
    recording_ = ++lastId_;
    startTime_ = world_.unscaledTime();
    Job begin(Job::Begin);
    begin.id = recording_;
    begin.file = sessionsFolder() / ("attempt-" + std::to_string(recording_) + ".mp4");
    Push(std::move(begin));
    if (AudioMixer* mixer = MixerOf(world_)) mixer->SetCapture(true);
    return recording_;
}

int RecorderSystem::queuedFrames() {
    std::lock_guard lock(mutex_);
    return queuedFrames_;
}

void RecorderSystem::StopRecording() {
    // Makes a repeated stop harmless, as when a scene unloads with nothing recording.
    if (recording_ == 0) return;
    // The last captured sound must be queued before End, because the worker lets the encoder go
    // there.
    SubmitSound();
    if (AudioMixer* mixer = MixerOf(world_)) mixer->SetCapture(false);
    // dropped_ runs on over all recordings; the difference is this one's share. With 12 dropped in
    // total and 5 already logged, 7 are reported.
    if (dropped_ > droppedLogged_) {
        Log::Warning("recorder: " + std::to_string(dropped_ - droppedLogged_) +
                     " frames of attempt " + std::to_string(recording_) +
                     " dropped, the encoder fell behind");
        droppedLogged_ = dropped_;
    }
    Job end(Job::End);
    end.id = recording_;
    recording_ = 0;
    Push(std::move(end));
}

void RecorderSystem::SaveRecording(const RecordedAttempt& attempt, std::filesystem::path target,
                                   SaveDone done) {
    // Deliver looks for this id right after the stopped event's handlers return, and leaves the
    // file for the Copy job if it finds it.
    claimed_.insert(attempt.id);
    Job copy(Job::Copy);
    copy.id = attempt.id;
    copy.file = attempt.file;
    copy.target = std::move(target);
    copy.done = std::move(done);
    Push(std::move(copy));
}

void RecorderSystem::SubmitSound() {
    AudioMixer* mixer = MixerOf(world_);
    if (!mixer) return;
    mixer->TakeCaptured(soundScratch_);
    if (soundScratch_.empty()) return;
    Job sound(Job::Audio);
    // The swap hands the samples over without copying them and leaves soundScratch_ empty.
    sound.sound.swap(soundScratch_);
    Push(std::move(sound));
}

// After the render system drew the frame and before it is shown (its EndOfFrame presents).
void RecorderSystem::Render() {
    if (recording_ == 0) return;
    RenderSystem* render = RenderSystem::Of(&world_);
    if (!render) return;
    // Taken before the queue check, so a dropped picture loses no sound.
    SubmitSound();
    {
        std::unique_lock lock(mutex_);
        // Checked before ReadFrame, so a dropped frame costs no read-back. Only this thread adds
        // frames, so the room found here is still there at the Push below. The lock ends with this
        // block because Push takes the same mutex.
        if (queuedFrames_ >= kMaxQueuedFrames) {
            if (!headless_) {
                ++dropped_;
                return;
            }
            settled_.wait(lock, [this] { return queuedFrames_ < kMaxQueuedFrames; });
        }
    }
    Image frame = render->ReadFrame();
    Job video(Job::Video);
    video.width = frame.width;
    video.height = frame.height;
    video.pixels = std::move(frame.rgba);
    // Taken from the clock rather than a frame count: half a second in at 60 per second is tick
    // 30. Dropped frames therefore leave a gap in the ticks and do not speed the movie up.
    video.pts = std::llround((world_.unscaledTime() - startTime_) * settings_.frameRate);
    Push(std::move(video));
}

bool RecorderSystem::finishing() {
    std::lock_guard lock(mutex_);
    return unfinished_ > 0 || !results_.empty();
}

void RecorderSystem::BeginFrame() {
    std::vector<Result> ready;
    {
        std::unique_lock lock(mutex_);
        // Only End and Copy jobs count here, so a recording still running does not hold the frame
        // up.
        if (headless_) settled_.wait(lock, [this] { return unfinished_ == 0; });
        // Results are swapped out and delivered without the lock, since a handler may call
        // SaveRecording, whose Push locks the same mutex.
        ready.swap(results_);
    }
    for (Result& r : ready) Deliver(r);
}

void RecorderSystem::Deliver(Result& result) {
    if (!result.error.empty()) Log::Error("recorder: " + result.error);
    if (result.kind == Result::Saved) {
        if (result.done) result.done(result.ok, result.error);
        return;
    }
    // Handlers run before the claim is checked, so one that saves the movie can still keep it. The
    // erase below both tests the claim and forgets it.
    RecordingStoppedEvent().Invoke(result.attempt);
    // Nobody keeps it: the cache does not grow with unsaved attempts.
    if (!claimed_.erase(result.attempt.id) && !result.attempt.file.empty()) {
        std::error_code ec;
        std::filesystem::remove(result.attempt.file, ec);
    }
}

void RecorderSystem::Push(Job job) {
    {
        // Counting and queueing share one lock, so the worker cannot finish a job before it has
        // been counted.
        std::lock_guard lock(mutex_);
        if (job.kind == Job::Video) ++queuedFrames_;
        if (job.kind == Job::End || job.kind == Job::Copy) ++unfinished_;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// The worker: one recording at a time, in the order the game asked.
void RecorderSystem::Work() {
    // Declared before the encoder, so on Quit the encoder is destroyed first and then the file it
    // was writing.
    std::optional<AtomicFile> out;
    std::unique_ptr<Mp4Encoder> encoder;
    std::string failure;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            // Moved out so that the slow encoding and copying below run without the lock.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::optional<Result> result;
        switch (job.kind) {
            case Job::Quit:
                return;
            case Job::Begin:
                failure.clear();
                // If the file or the encoder cannot be opened, encoder stays null, the frames and
                // sound that follow are skipped, and failure keeps the reason until End.
                out = AtomicFile::Create(job.file, &failure);
                if (out) encoder = Mp4Encoder::Open(out->temporaryPath(), settings_, &failure);
                break;
            case Job::Video:
                // Rows are packed RGBA, so 360 pixels make a stride of 1440 bytes. The first error
                // drops the encoder, which keeps later frames from overwriting its text.
                if (encoder && !encoder->AddVideo(job.pixels.data(), job.width, job.height,
                                                  job.width * 4, job.pts, &failure))
                    encoder.reset();
                break;
            case Job::Audio:
                // Samples are interleaved stereo: 960 floats are 480 frames.
                if (encoder && !encoder->AddAudio(job.sound.data(),
                                                  static_cast<int>(job.sound.size() / 2), &failure))
                    encoder.reset();
                break;
            case Job::End: {
                Result stopped(Result::Stopped);
                stopped.attempt.id = job.id;
                // A null encoder, from a failed Begin or a later error, makes this false; the stop
                // is still reported, with an empty file.
                bool ok = encoder && encoder->Finish(&failure);
                encoder.reset();
                if (ok && out && out->Commit(&failure)) stopped.attempt.file = out->target();
                if (!stopped.attempt.file.empty()) failure.clear();
                if (!failure.empty())
                    stopped.error =
                        "attempt " + std::to_string(job.id) + " not recorded: " + failure;
                out.reset();  // an uncommitted movie's temporary file goes with it
                result = std::move(stopped);
                break;
            }
            case Job::Copy: {
                Result saved(Result::Saved);
                saved.attempt.id = job.id;
                saved.done = std::move(job.done);
                std::string error;
                // An attempt whose recording failed has no file; done still gets its answer, with
                // ok false.
                if (job.file.empty()) {
                    error = "attempt " + std::to_string(job.id) + " has no movie to save";
                } else {
                    saved.ok = CopyFileAtomically(job.file, job.target, &error);
                    std::error_code ec;
                    std::filesystem::remove(job.file, ec);  // copied or not, the cache lets it go
                }
                if (!saved.ok) saved.error = error;
                saved.attempt.file = saved.ok ? job.target : std::filesystem::path();
                result = std::move(saved);
                break;
            }
        }
        {
            std::lock_guard lock(mutex_);
            // Counted down only after encoding, so the frame in the worker's hands still takes up
            // room in the limit.
            if (job.kind == Job::Video) --queuedFrames_;
            if (result) {
                // Posted and counted down under one lock, so finishing() never sees a moment when
                // the work is neither pending nor waiting for delivery.
                results_.push_back(std::move(*result));
                --unfinished_;
            }
        }
        settled_.notify_all();
    }
}

// With recording off the factory gives null.
POMKI_REGISTER_SYSTEM(RecorderSystem, 250, [](World& world, const PlatformOptions& options) {
    return options.record ? std::make_unique<RecorderSystem>(world, options.headless)
                          : std::unique_ptr<RecorderSystem>();
});

}  // namespace pomki
