/*
 * Captures frames on the main thread and hands them to a worker for encoding. A routine wakes
 * after each drawn frame and adds to the ring while recording is on; Save moves the ring into a
 * new thread. The worker touches only the cancel flag and the report list, which is guarded by the
 * mutex, and Update turns those reports into callbacks. The thread must be joined before the
 * component goes or another save starts.
 */
#include "platform/gif/gif_recorder.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/content/content.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/files/atomic_file.h"
#include "platform/gif/gif_encoder.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(GifRecorder);

namespace {

// Averages each factor × factor block into one opaque pixel. Sizes round down, so a width of 1283
// at factor 2 gives 641 and the last column is left out.
Image Downscale(const Image& full, int factor) {
    if (factor <= 1) return full;
    Image small(full.width / factor, full.height / factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    Rgba8 c = full.At(x * factor + dx, y * factor + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            }
            const int area = factor * factor;
            small.Set(x, y,
                      {static_cast<uint8_t>(sum[0] / area), static_cast<uint8_t>(sum[1] / area),
                       static_cast<uint8_t>(sum[2] / area), 255});
        }
    }
    return small;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void GifRecorder::Describe(ClassBuilder<GifRecorder>& c) {
    c.Field("framesPerSecond", &GifRecorder::framesPerSecond)
        .Field("bufferSeconds", &GifRecorder::bufferSeconds)
        .Field("downscale", &GifRecorder::downscale)
        .Field("repeat", &GifRecorder::repeat)
        .Method("Record", &GifRecorder::Record)
        .Method("Pause", &GifRecorder::Pause);
}

// Destroying a std::thread that is still joinable ends the program, so the join is repeated here;
// after OnDestroy it finds nothing to do.
GifRecorder::~GifRecorder() {
    StopWorker();
}

void GifRecorder::OnDestroy() {
    StopWorker();
}

// The flag is set before the join and read after each encoded frame, so the wait lasts for the
// frame in hand rather than the whole file. A save already past its last frame still commits.
void GifRecorder::StopWorker() {
    if (!worker_.joinable()) return;
    cancel_ = true;  // a file not finished is dropped; the old one of that name stays
    worker_.join();
}

void GifRecorder::Record() {
    if (recording_) return;
    recording_ = true;
    sinceLastFrame_ = 1.0;  // the first frame drawn from now is taken
    // The routine loops without end, so it is made once and kept; pausing only makes it skip
    // frames.
    if (!capture_.valid()) capture_ = TakeFrames();
    StartRoutine(capture_);
}

void GifRecorder::Pause() {
    recording_ = false;
}

Routine GifRecorder::TakeFrames() {
    for (;;) {
        co_await WaitForEndOfFrame();
        if (!recording_) continue;
        sinceLastFrame_ += Time::unscaledDeltaTime();
        const double interval = 1.0 / std::max(1, framesPerSecond);
        if (sinceLastFrame_ < interval) continue;
        // Carries the remainder over to keep the average rate: at 10 frames a second, 0.13 s
        // leaves 0.03 s. The cap limits catching up after a stall, so 0.5 s leaves 0.1 s, not 0.4
        // s.
        sinceLastFrame_ = std::min(sinceLastFrame_ - interval, interval);
        RenderSystem* render = RenderSystem::Of(World::current());
        if (!render) continue;
        frames_.push_back(Downscale(render->ReadFrame(), downscale));
        // At least one frame is kept; the defaults give 5 × 10 = 50. Computed anew for each frame,
        // so a smaller setting trims the ring at the next capture.
        const auto capacity = static_cast<size_t>(
            std::max(1.0f, bufferSeconds * static_cast<float>(std::max(1, framesPerSecond))));
        while (frames_.size() > capacity) frames_.pop_front();
    }
}

bool GifRecorder::Save(const std::string& filename) {
    if (filename.empty() || !Content::ValidName(filename) ||
        filename.find('/') != std::string::npos) {
        Log::Error("GIF not saved: \"" + filename + "\" is not a plain file name");
        return false;
    }
    if (saving_) {
        Log::Error("GIF not saved: another GIF is being saved");
        return false;
    }
    if (frames_.empty()) {
        Log::Error("GIF not saved: no frames recorded");
        return false;
    }
    const std::string name = EndsWith(filename, ".gif") ? filename : filename + ".gif";
    const std::filesystem::path target = World::Get().settings().dataDir / name;
    // A finished thread must still be joined before worker_ can be assigned again. This sets
    // cancel_, so the flag has to be cleared after it, not before.
    StopWorker();  // the last save's thread, finished: its report is queued
    recording_ = false;
    saving_ = true;
    cancel_ = false;
    const int id = ++lastId_;
    std::vector<Image> frames(std::make_move_iterator(frames_.begin()),
                              std::make_move_iterator(frames_.end()));
    frames_.clear();
    // GIF delays are whole hundredths of a second: 30 frames a second gives 100 / 30 = 3. Rates
    // above 100 would give 0 and are raised to 1.
    const int delay = std::max(1, 100 / std::max(1, framesPerSecond));
    const int loops = repeat;
    // Settings are captured by value and the frames moved in, so the game may change its fields or
    // record again meanwhile.
    worker_ = std::thread([this, id, target, delay, loops, frames = std::move(frames)] {
        std::string error;
        bool ok = false;
        if (std::optional<AtomicFile> out = AtomicFile::Create(target, &error)) {
            auto progress = [this, id](float fraction) {
                std::lock_guard lock(mutex_);
                reports_.push_back({id, false, fraction, {}, {}});
                return !cancel_.load();
            };
            ok = EncodeGif(frames, delay, loops, *out, progress, &error) && out->Commit(&error);
        }
        std::lock_guard lock(mutex_);
        reports_.push_back({id, true, 1.0f, ok ? target.string() : std::string(), error});
    });
    if (OnPreProcessingDone) OnPreProcessingDone();
    return true;
}

void GifRecorder::Update() {
    // Headless the run goes by game time: the save is done by the first frame after it.
    RenderSystem* render = RenderSystem::Of(World::current());
    // Joined before the reports are taken, so the final one is already in the list.
    if (saving_ && render && render->headless() && worker_.joinable()) worker_.join();
    std::vector<Report> ready;
    {
        // The lock covers only the swap. Callbacks run without it, so one that calls Save, which
        // may join the worker, cannot deadlock.
        std::lock_guard lock(mutex_);
        ready.swap(reports_);
    }
    for (const Report& r : ready) {
        if (!r.done) {
            if (OnFileSaveProgress) OnFileSaveProgress(r.id, r.fraction);
            continue;
        }
        // Cleared before OnFileSaved, so that callback may start the next save.
        saving_ = false;
        if (r.path.empty()) Log::Error("GIF not saved: " + r.error);
        if (OnFileSaved) OnFileSaved(r.id, r.path);
    }
}

}  // namespace pomki
