#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/render/image.h"

namespace pomki {

// Records the game's screen into a bounded ring of downscaled frames (the last
// `bufferSeconds` at `framesPerSecond`, each `downscale` times smaller), and on Save writes
// them as an animated GIF in the data folder on a worker thread of its own. Frames are taken
// after the frame is drawn and before it is shown.
//
// Save pauses recording; the callbacks run on the main thread, in the component's Update:
// OnPreProcessingDone once the frames are handed to the worker (at once, in Save),
// OnFileSaveProgress(id, fraction 0..1) as frames are written, OnFileSaved(id, path) when the
// file is in place (written through the atomic writer). A failed save is logged and reported
// through OnFileSaved with an empty path. Recording resumes only when asked (Record). Headless
// (no window) the first Update after Save waits for the file, so a run reports the same frames. A
// file name is a plain name of the data folder (".gif" added when missing); anything else (a path,
// "..", odd characters) is refused with a log line.
class GifRecorder : public Component {
    POMKI_COMPONENT(GifRecorder, Component)
  public:
    int framesPerSecond = 10;
    float bufferSeconds = 5;
    int downscale = 2;
    int repeat = 0;  // 0: loops for ever

    std::function<void()> OnPreProcessingDone;
    std::function<void(int, float)> OnFileSaveProgress;
    std::function<void(int, const std::string&)> OnFileSaved;

    void Record();
    void Pause();
    // False (logged) when the name is refused, nothing is buffered or a save is running.
    bool Save(const std::string& filename);

    bool isRecording() const { return recording_; }
    bool isSaving() const { return saving_; }
    size_t bufferedFrames() const { return frames_.size(); }

    void Update() override;
    void OnDestroy() override;
    ~GifRecorder() override;
    static void Describe(ClassBuilder<GifRecorder>& c);

  private:
    struct Report {
        int id;
        bool done;
        float fraction;
        std::string path;
        std::string error;
    };

    Routine TakeFrames();
    void StopWorker();

    bool recording_ = false;
    bool saving_ = false;
    double sinceLastFrame_ = 0;
    Routine capture_;
    std::deque<Image> frames_;
    int lastId_ = 0;

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::vector<Report> reports_;
};

}  // namespace pomki
